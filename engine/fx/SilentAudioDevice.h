#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/fx/AudioDevice.h"

namespace orc {

// Plays nothing and remembers what it was asked to play, for headless runs and tests.
class SilentAudioDevice final : public AudioDevice {
public:
    struct Played {
        VoiceId voice = 0;
        std::string clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

    // Every Play, in order, with the settings it started with.
    const std::vector<Played>& History() const { return history_; }
    int PlayCount(const std::string& clip) const;
    bool IsVoicePlaying(VoiceId voice) const { return voices_.contains(voice); }
    int PlayingCount() const { return static_cast<int>(voices_.size()); }
    // The voice's current settings (after changes); defaults for an unknown voice.
    VoiceSettings Settings(VoiceId voice) const;
    float MasterVolume() const { return masterVolume_; }
    void ClearHistory() { history_.clear(); }

private:
    std::vector<Played> history_;
    std::map<VoiceId, VoiceSettings> voices_;
    VoiceId next_ = 0;
    float masterVolume_ = 1;
};

}  // namespace orc
