/*
 * Plays clips by handing their samples to a Mixer, which SDL's audio thread drains through
 * Callback. The mixer is shared between that thread and the callers, so each public method that
 * uses it holds the device lock meanwhile. Play picks the samples first, from the clip itself or
 * from the bank, and takes the lock only to start the voice.
 */
#include "app/client/SdlAudioDevice.h"

#include "engine/base/Log.h"
#include "engine/fx/AudioClip.h"

namespace orc::app {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::shared_ptr<const SoundBank> bank,
                                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->bank_ = std::move(bank);
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = d.get();
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts format and channels, so
    // Callback can count on stereo floats.
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (d->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused, which leaves time to create the mixer at the real rate before the
    // first callback needs it.
    d->mixer_ = std::make_unique<Mixer>(have.freq);
    d->description_ = std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + ", " +
                      std::to_string(have.freq) + " Hz";
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing the device ends the callbacks before mixer_ is destroyed with the other members.
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL holds the device lock around this call, so locking here is not needed. A frame is two
// floats, so 8192 bytes ask for 1024 frames.
void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    d->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
}

VoiceId SdlAudioDevice::Play(const AudioClip& clip, const VoiceSettings& settings) {
    std::shared_ptr<const Pcm> pcm;
    if (clip.HasSamples()) {
        auto& own = ownSamples_[clip.Name()];
        // Samples are copied on the first play of a name and again when their count changes. A new
        // Pcm replaces the old one, which is never edited, as the mixer may still be reading it.
        if (!own || own->samples.size() != clip.Samples().size()) {
            own = std::make_shared<Pcm>(Pcm{clip.Samples(), clip.Channels(), clip.SampleRate()});
        }
        pcm = own;
    } else if (bank_) {
        pcm = bank_->Find(clip.Name());
    }
    if (!pcm) {
        // insert reports true only for a new name, so a clip played repeatedly warns once.
        if (reportedMissing_.insert(clip.Name()).second) {
            Log::Warning("No sound for the clip '" + clip.Name() + "'; it plays silently");
        }
        return 0;
    }
    SDL_LockAudioDevice(device_);
    const VoiceId voice = mixer_->Start(std::move(pcm), settings);
    SDL_UnlockAudioDevice(device_);
    return voice;
}

void SdlAudioDevice::Stop(VoiceId voice) {
    SDL_LockAudioDevice(device_);
    mixer_->Stop(voice);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Change(VoiceId voice, const VoiceSettings& settings) {
    SDL_LockAudioDevice(device_);
    mixer_->Change(voice, settings);
    SDL_UnlockAudioDevice(device_);
}

int SdlAudioDevice::PlayingCount() const {
    SDL_LockAudioDevice(device_);
    const int count = mixer_->PlayingCount();
    SDL_UnlockAudioDevice(device_);
    return count;
}

std::optional<VoiceSettings> SdlAudioDevice::MixerSettingsOf(VoiceId voice) const {
    SDL_LockAudioDevice(device_);
    const auto settings = mixer_->SettingsOf(voice);
    SDL_UnlockAudioDevice(device_);
    return settings;
}

float SdlAudioDevice::MixerMasterVolume() const {
    SDL_LockAudioDevice(device_);
    const float volume = mixer_->MasterVolume();
    SDL_UnlockAudioDevice(device_);
    return volume;
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    SDL_LockAudioDevice(device_);
    mixer_->SetMasterVolume(volume);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace orc::app
