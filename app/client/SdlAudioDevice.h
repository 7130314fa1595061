#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "app/client/Mixer.h"
#include "app/client/SoundBank.h"
#include "engine/fx/AudioDevice.h"

namespace orc::app {

// The engine's sounds through SDL's audio output. A clip with samples of its own plays them; a
// clip known by name only (what game code makes) plays the bank's sound of that name.
class SdlAudioDevice final : public AudioDevice {
public:
    // Null with `error` when the system has no sound output.
    static std::unique_ptr<SdlAudioDevice> Open(std::shared_ptr<const SoundBank> bank, std::string& error);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    void SetMasterVolume(float volume) override;

    const std::string& Description() const { return description_; }
    // Voices the output is still playing (ended ones drop out as the sound hardware reads on).
    int PlayingCount() const;
    // What the mixer holds for a voice (absent once it ended), and its master volume.
    std::optional<VoiceSettings> MixerSettingsOf(VoiceId voice) const;
    float MixerMasterVolume() const;

private:
    SdlAudioDevice() = default;
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<Mixer> mixer_;
    std::shared_ptr<const SoundBank> bank_;
    std::map<std::string, std::shared_ptr<const Pcm>> ownSamples_;  // clips that carry their samples
    std::set<std::string> reportedMissing_;
    std::string description_;
};

}  // namespace orc::app
