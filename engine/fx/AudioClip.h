#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orc {

// A sound: its name, its length in seconds and, when loaded from a file, its samples
// (interleaved floats in -1..1). Clips are shared read-only between the sources that play them.
class AudioClip {
public:
    // A clip known by length only (headless runs and tests need no samples). A negative or
    // non-finite length is reported and taken as 0.
    AudioClip(std::string name, float lengthSeconds);
    // The length follows from the samples. Fewer than one channel or a rate below 1 Hz is
    // reported and leaves the clip empty; a trailing partial frame is dropped with a warning.
    static AudioClip FromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate);

    static std::shared_ptr<const AudioClip> Make(std::string name, float lengthSeconds) {
        return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
    }

    const std::string& Name() const { return name_; }
    float Length() const { return length_; }
    bool HasSamples() const { return !samples_.empty(); }
    const std::vector<float>& Samples() const { return samples_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }

private:
    std::string name_;
    float length_ = 0;
    std::vector<float> samples_;
    int channels_ = 0;
    int sampleRate_ = 0;
};

}  // namespace orc
