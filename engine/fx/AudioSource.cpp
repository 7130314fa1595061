/*
 * Counts a clip's playback time on the real-time clock and mirrors the playback to a device voice.
 * Play starts the voice and records the device generation and group-volume version it was made
 * under. Later calls reach the device only while that generation still matches. Update advances
 * the time, passes on group volume changes and decides when the clip has ended, so the device is
 * never asked.
 */
#include "engine/fx/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/AudioClip.h"
#include "engine/fx/AudioSystem.h"

namespace orc {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stopped before the pointer is replaced, because the voice was started from the old clip and
    // this may be its last owner.
    if (clip != clip_ && playing_)
        Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_)
        return;
    // Ends the earlier voice first; otherwise its id would be overwritten and nothing here could
    // stop it.
    Stop();
    AudioSystem& audio = world().System<AudioSystem>();
    time_ = 0;
    playing_ = true;
    lastRealTime_ = world().time().realtimeSinceStartup;
    // A device that cannot play the clip gives 0. The source still counts time and reads as
    // playing until the length has passed.
    voice_ = audio.Device().Play(*clip_, Settings());
    deviceGeneration_ = audio.DeviceGeneration();
    groupVolumesVersion_ = audio.GroupVolumesVersion();
}

void AudioSource::Stop() {
    if (voice_ != 0) {
        AudioSystem* audio = world().FindSystem<AudioSystem>();
        // A voice id means something only to the device that gave it; a newer device may use the
        // same number for another sound.
        if (audio != nullptr && audio->DeviceGeneration() == deviceGeneration_)
            audio->Device().Stop(voice_);
        voice_ = 0;
    }
    playing_ = false;
    time_ = 0;
}

VoiceSettings AudioSource::Settings() const {
    const AudioSystem* audio = world().FindSystem<AudioSystem>();
    const float group = audio == nullptr ? 1.0f : audio->GroupVolume(group_);
    // An own volume of 0.5 in a group at 0.4 is sent as 0.2.
    return {volume_ * group, pitch_, loop_};
}

void AudioSource::SetGroup(AudioGroup group) {
    group_ = group;
    PushSettings();
}

void AudioSource::PushSettings() {
    if (voice_ == 0)
        return;
    AudioSystem* audio = world().FindSystem<AudioSystem>();
    if (audio != nullptr && audio->DeviceGeneration() == deviceGeneration_)
        audio->Device().Change(voice_, Settings());
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushSettings();
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
    PushSettings();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    PushSettings();
}

void AudioSource::Awake() {
    // Made now rather than at the first Play, which may come from inside another engine
    // system's pass (a tween callback), where adding a system is not safe.
    world().System<AudioSystem>();
}

void AudioSource::OnEnable() {
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!playing_)
        return;
    if (const AudioSystem* audio = world().FindSystem<AudioSystem>();
        audio != nullptr && audio->GroupVolumesVersion() != groupVolumesVersion_) {
        groupVolumesVersion_ = audio->GroupVolumesVersion();
        PushSettings();
    }
    const double now = world().time().realtimeSinceStartup;
    // Half a real second at pitch 2 adds one second of clip; at pitch 0 the time stands still and
    // the clip never ends.
    time_ += std::max(0.0, now - lastRealTime_) * pitch_;
    lastRealTime_ = now;
    const double length = clip_ ? clip_->Length() : 0;
    if (time_ < length)
        return;
    if (!loop_) {
        Stop();
        return;
    }
    // Keeps the overshoot: 2.3 seconds into a 2 second clip goes on at 0.3. A zero length is kept
    // away from fmod, which would give NaN.
    time_ = length > 0 ? std::fmod(time_, length) : 0;
}

}  // namespace orc
