#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"
#include "engine/fx/AudioDevice.h"

namespace orc {

class AudioListener;
class SilentAudioDevice;

// The World's sound output (world.System<AudioSystem>()): the device sources play on, the
// master volume and the mute switch. Starts with a silent device; the desktop client installs
// its real one before anything plays.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // The system of the current World; absent when there is no World.
    static AudioSystem* Current();

    AudioDevice& Device() { return *device_; }
    // The device when it is the silent recorder (headless, tests); absent otherwise.
    SilentAudioDevice* Silent() const;
    // Replaces the device. Voices of the old one end with it; sources that were playing go on
    // counting their clip's time silently until they are played again. A null device is
    // refused with a warning.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    // Changes with every SetDevice, so a source knows whether its voice still exists.
    std::uint32_t DeviceGeneration() const { return generation_; }

    // The listener's volume over every sound, kept within 0..1.
    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    bool IsMuted() const { return muted_; }
    void SetMuted(bool muted);
    // A group's volume over its sources' own, kept within 0..1 (1 for both at first). Sources
    // playing in the group take a change with their next update.
    float GroupVolume(AudioGroup group) const { return groupVolumes_[static_cast<int>(group)]; }
    void SetGroupVolume(AudioGroup group, float volume);
    // Changes with every group volume change.
    std::uint32_t GroupVolumesVersion() const { return groupVersion_; }

    // The enabled listener, if any (the last one enabled wins).
    AudioListener* Listener() const { return listener_.Get(); }
    void SetListener(AudioListener* listener);

private:
    void ApplyMaster();

    std::unique_ptr<AudioDevice> device_;
    std::uint32_t generation_ = 1;
    float masterVolume_ = 1;
    bool muted_ = false;
    float groupVolumes_[2] = {1, 1};
    std::uint32_t groupVersion_ = 1;
    Ref<AudioListener> listener_;
};

}  // namespace orc
