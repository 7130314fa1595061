#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/AudioDevice.h"

namespace orc::app {

// Decoded sound: interleaved float samples.
struct Pcm {
    std::vector<float> samples;
    int channels = 1;
    int rate = 22050;
    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// Mixes the playing voices into a stereo float stream at the output rate: each voice resampled
// (by its pitch and its clip's rate), its volume eased over one buffer when it changes so fades
// do not click. Not thread-safe by itself: the audio device locks around it.
class Mixer {
public:
    explicit Mixer(int outputRate) : rate_(outputRate) {}

    VoiceId Start(std::shared_ptr<const Pcm> pcm, const VoiceSettings& settings);
    void Stop(VoiceId voice);
    void Change(VoiceId voice, const VoiceSettings& settings);
    void SetMasterVolume(float volume);

    // Writes `frames` stereo frames (2 floats each) into `out`, replacing what was there.
    void Mix(float* out, int frames);
    int PlayingCount() const { return static_cast<int>(voices_.size()); }
    // What a playing voice was last told (absent once it ended), and the volume over all.
    std::optional<VoiceSettings> SettingsOf(VoiceId voice) const {
        const auto it = voices_.find(voice);
        return it == voices_.end() ? std::nullopt : std::optional<VoiceSettings>(it->second.settings);
    }
    float MasterVolume() const { return master_; }
    bool IsPlaying(VoiceId voice) const { return voices_.contains(voice); }

private:
    struct Voice {
        std::shared_ptr<const Pcm> pcm;
        VoiceSettings settings;
        double position = 0;  // in the clip's frames
        float volume = 0;     // what was applied at the end of the last buffer
    };

    int rate_;
    float master_ = 1;
    float appliedMaster_ = 1;
    VoiceId next_ = 0;
    std::map<VoiceId, Voice> voices_;
};

}  // namespace orc::app
