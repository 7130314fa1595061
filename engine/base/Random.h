#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace orc {

// The one random source behind every draw of the game.
// Unseeded it draws fresh entropy; seeded (--seed N, tests) it replays the same sequence.
class RandomSource {
public:
    static RandomSource& Global();

    // Makes every later draw reproducible from `seed`.
    void Seed(std::uint64_t seed);
    // Back to fresh, unrepeatable randomness.
    void Unseed();
    bool IsSeeded() const { return seed_.has_value(); }
    std::optional<std::uint64_t> SeedValue() const { return seed_; }

    std::uint32_t NextU32();
    std::uint64_t NextU64();
    // Uniform in [0, 1], both ends included.
    float NextFloatInclusive();
    // Uniform integer in [min, max); min when max <= min.
    int NextInt(int min, int max);
    // 16 random bytes, e.g. for a version-4 UUID.
    void NextBytes(std::uint8_t* out, std::size_t count);

    // The shared generator the game re-seeds before each draw.
    std::mt19937& Generator() { return generator_; }

private:
    RandomSource();
    std::optional<std::uint64_t> seed_;
    std::mt19937_64 master_;
    std::mt19937 generator_;
};

}  // namespace orc
