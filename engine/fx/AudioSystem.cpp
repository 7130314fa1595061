/*
 * Holds the World's audio device and the volumes over it. Master volume and mute are pushed to the
 * device when they are set and again after a device swap, while a group change only raises a
 * version that playing sources compare in their update. The listener component keeps no volume of
 * its own: it forwards to the system and registers itself while enabled.
 */
#include "engine/fx/AudioSystem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/fx/AudioListener.h"
#include "engine/fx/SilentAudioDevice.h"

namespace orc {

AudioSystem::AudioSystem(World& /*world*/) : device_(std::make_unique<SilentAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
    World* world = World::Current();
    return world != nullptr ? &world->System<AudioSystem>() : nullptr;
}

SilentAudioDevice* AudioSystem::Silent() const {
    return dynamic_cast<SilentAudioDevice*>(device_.get());
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    if (!device) {
        Log::Warning("An audio device must be given; the current one is kept");
        return;
    }
    device_ = std::move(device);
    // Marks every voice of the old device as stale, since sources compare this number before they
    // stop or change one.
    ++generation_;
    // The new device has not yet heard the current volume or mute state.
    ApplyMaster();
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMaster();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    ApplyMaster();
}

void AudioSystem::SetGroupVolume(AudioGroup group, float volume) {
    float& current = groupVolumes_[static_cast<int>(group)];
    const float clamped = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so asking for 1.5 when the group is at 1 makes no source push its
    // settings again.
    if (clamped == current)
        return;
    current = clamped;
    ++groupVersion_;
}

void AudioSystem::ApplyMaster() {
    // Muting leaves masterVolume_ untouched, so unmuting brings back the volume set before or
    // during the mute.
    device_->SetMasterVolume(muted_ ? 0.0f : masterVolume_);
}

void AudioSystem::SetListener(AudioListener* listener) {
    listener_ = listener;
}

float AudioListener::Volume() const {
    return world().System<AudioSystem>().MasterVolume();
}

void AudioListener::SetVolume(float volume) {
    world().System<AudioSystem>().SetMasterVolume(volume);
}

bool AudioListener::IsMuted() const {
    return world().System<AudioSystem>().IsMuted();
}

void AudioListener::SetMuted(bool muted) {
    world().System<AudioSystem>().SetMuted(muted);
}

void AudioListener::OnEnable() {
    world().System<AudioSystem>().SetListener(this);
}

void AudioListener::OnDisable() {
    // If one listener is enabled and then a second, disabling the first must leave the second
    // registered.
    if (AudioSystem* audio = world().FindSystem<AudioSystem>();
        audio != nullptr && audio->Listener() == this) {
        audio->SetListener(nullptr);
    }
}

}  // namespace orc
