/*
 * Builds clips either from a stated length or from interleaved samples, replacing bad input with a
 * logged, usable fallback instead of failing.
 */
#include "engine/fx/AudioClip.h"

#include <cmath>

#include "engine/base/Log.h"

namespace orc {

AudioClip::AudioClip(std::string name, float lengthSeconds) : name_(std::move(name)) {
    // The isfinite test is needed for NaN, which the comparison with 0 would let through.
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0) {
        Log::Warning("Audio clip '" + name_ + "' has an invalid length (" + std::to_string(lengthSeconds) +
                     " s); it is taken as 0");
        lengthSeconds = 0;
    }
    length_ = lengthSeconds;
}

AudioClip AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    AudioClip clip(std::move(name), 0);
    // Checked before the divisions below, which would otherwise divide by zero. The rejected clip
    // keeps its name, with zero length, channels and rate.
    if (channels < 1 || sampleRate < 1) {
        Log::Error("Audio clip '" + clip.name_ + "' has " + std::to_string(channels) + " channels at " +
                   std::to_string(sampleRate) + " Hz; it is left empty");
        return clip;
    }
    const std::size_t perFrame = static_cast<std::size_t>(channels);
    if (samples.size() % perFrame != 0) {
        Log::Warning("Audio clip '" + clip.name_ + "' ends in a partial frame of " +
                     std::to_string(samples.size() % perFrame) + " samples; it is dropped");
        // Seven samples in two channels leave a remainder of 1, so six remain, making three
        // frames.
        samples.resize(samples.size() - samples.size() % perFrame);
    }
    clip.channels_ = channels;
    clip.sampleRate_ = sampleRate;
    // Computed before the move below empties samples.
    clip.length_ = static_cast<float>(static_cast<double>(samples.size() / perFrame) / sampleRate);
    clip.samples_ = std::move(samples);
    return clip;
}

}  // namespace orc
