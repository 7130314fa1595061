/*
 * Adds the playing voices up into one stereo buffer per call. Change and SetMasterVolume only
 * record targets; Mix moves each voice through its clip, slides its gain from what the last buffer
 * ended on to those targets, and drops the voices that run out. Voices share clip data but keep
 * their own position, so one clip can play several times at once.
 */
#include "app/client/Mixer.h"

#include <algorithm>
#include <cmath>

namespace orc::app {

VoiceId Mixer::Start(std::shared_ptr<const Pcm> pcm, const VoiceSettings& settings) {
    if (!pcm || pcm->Frames() == 0)
        return 0;
    // 0 is what a failed start returns, so the counter steps over it when it wraps.
    if (++next_ == 0)
        ++next_;
    // The applied volume starts at the target, so a new voice is not faded in.
    Voice voice{std::move(pcm), settings, 0, std::clamp(settings.volume, 0.0f, 1.0f)};
    voices_.emplace(next_, std::move(voice));
    return next_;
}

void Mixer::Stop(VoiceId voice) {
    voices_.erase(voice);
}

void Mixer::Change(VoiceId voice, const VoiceSettings& settings) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.settings = settings;
}

void Mixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    if (frames <= 0)
        return;
    const float masterFrom = appliedMaster_, masterTo = master_;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const Pcm& pcm = *v.pcm;
        const std::size_t length = pcm.Frames();
        // Clip frames per output frame: a 22050 Hz clip at pitch 1 in a 44100 Hz stream advances
        // by 0.5.
        const double step = static_cast<double>(v.settings.pitch) * pcm.rate / rate_;
        const float from = v.volume, to = std::clamp(v.settings.volume, 0.0f, 1.0f);
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= static_cast<double>(length)) {
                if (!v.settings.loop) {
                    ended = true;
                    break;
                }
                // Keeps the overshoot so a loop stays in time: position 100.5 in a 100-frame clip
                // resumes at 0.5.
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            const auto i0 = static_cast<std::size_t>(v.position);
            const std::size_t i1 = i0 + 1 < length ? i0 + 1 : (v.settings.loop ? 0 : i0);
            const auto frac = static_cast<float>(v.position - static_cast<double>(i0));
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            const float gain = Lerp(from, to, t) * Lerp(masterFrom, masterTo, t);
            auto sample = [&](std::size_t frame, int channel) {
                // A mono clip feeds its one channel to both sides.
                const int c = std::min(channel, pcm.channels - 1);
                return pcm
                    .samples[frame * static_cast<std::size_t>(pcm.channels) + static_cast<std::size_t>(c)];
            };
            for (int c = 0; c < 2; ++c) {
                const float s = sample(i0, c) + (sample(i1, c) - sample(i0, c)) * frac;
                out[i * 2 + c] += s * gain;
            }
            v.position += step;
        }
        v.volume = to;
        if (ended) {
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
    appliedMaster_ = masterTo;
    // Many voices at once must not wrap around: clip softly.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::tanh(out[i]);
}

}  // namespace orc::app
