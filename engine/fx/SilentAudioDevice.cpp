/*
 * Keeps two records: the live voices with their current settings, and a history of how each sound
 * was started. Stop and Change touch only the first.
 */
#include "engine/fx/SilentAudioDevice.h"

#include "engine/fx/AudioClip.h"

namespace orc {

VoiceId SilentAudioDevice::Play(const AudioClip& clip, const VoiceSettings& settings) {
    // Incremented before use, so the first id is 1 and 0 stays free for no voice.
    const VoiceId voice = ++next_;
    voices_[voice] = settings;
    history_.push_back({voice, clip.Name(), settings.volume, settings.pitch, settings.loop});
    return voice;
}

void SilentAudioDevice::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void SilentAudioDevice::Change(VoiceId voice, const VoiceSettings& settings) {
    auto it = voices_.find(voice);
    // Looked up rather than indexed, because indexing the map would bring a stopped voice back.
    if (it != voices_.end())
        it->second = settings;
}

int SilentAudioDevice::PlayCount(const std::string& clip) const {
    int n = 0;
    for (const Played& p : history_)
        n += p.clip == clip ? 1 : 0;
    return n;
}

VoiceSettings SilentAudioDevice::Settings(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() ? it->second : VoiceSettings{};
}

}  // namespace orc
