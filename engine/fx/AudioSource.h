#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/fx/AudioDevice.h"

namespace orc {

class AudioClip;

// Plays one clip at a time on the World's AudioSystem.
//
// Playback runs on the real-time clock, like the sound hardware: a sound keeps playing while
// the game clock is stopped (windows that pause the game do not cut sounds off). A clip that
// does not loop has ended, and IsPlaying turns false, in the frame by which length ÷ pitch
// real seconds have passed. Deactivating or destroying the object stops the sound.
class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const AudioClip* Clip() const { return clip_.get(); }

    // From the start, also when already playing. Without a clip nothing happens.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // The device's voice of the sound playing now; 0 when none.
    VoiceId Voice() const { return voice_; }
    // Seconds into the clip.
    float Time() const { return static_cast<float>(time_); }

    float Volume() const { return volume_; }
    void SetVolume(float volume);  // kept within 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // kept within 0..3; 0 holds the sound where it is
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    // The volume group it plays in (effects by default).
    AudioGroup Group() const { return group_; }
    void SetGroup(AudioGroup group);
    // Play whenever the object becomes active (off by default; music players turn it on).
    bool PlaysOnAwake() const { return playOnAwake_; }
    void SetPlaysOnAwake(bool play) { playOnAwake_ = play; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // What the device is told: the own volume under the group's.
    VoiceSettings Settings() const;
    void PushSettings();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    AudioGroup group_ = AudioGroup::Effects;
    std::uint32_t groupVolumesVersion_ = 0;
    bool playOnAwake_ = false;
    bool playing_ = false;
    double time_ = 0;
    double lastRealTime_ = 0;
    VoiceId voice_ = 0;
    std::uint32_t deviceGeneration_ = 0;
};

}  // namespace orc
