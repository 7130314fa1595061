#pragma once

#include <cstdint>

namespace orc {

class AudioClip;

// The volume groups a source belongs to, each with its own volume under the master volume.
enum class AudioGroup { Effects, Music };

// One sound being played by a device; 0 is no voice.
using VoiceId = std::uint32_t;

struct VoiceSettings {
    float volume = 1;  // 0..1, before the master volume
    float pitch = 1;
    bool loop = false;
};

// Where sounds go: the real output in the desktop client, a silent recorder when headless and
// in tests. Sources keep the time themselves (a voice is stopped when its clip ends), so a
// device only starts, changes and stops voices. Called on the main thread only.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts the clip from its beginning; 0 when it cannot be played.
    virtual VoiceId Play(const AudioClip& clip, const VoiceSettings& settings) = 0;
    // Unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
    // Applies to every voice: the listener's volume, 0 while muted.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace orc
