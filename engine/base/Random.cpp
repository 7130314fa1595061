/*
 * Produces the game's random numbers from a 64-bit master generator, which also seeds a 32-bit
 * generator handed out to callers. Seeding and unseeding both reset the master and then spend its
 * first output on the second generator, so the order and number of master draws are part of what a
 * seed replays. There is no locking around the shared state.
 */
#include "engine/base/Random.h"

namespace orc {

RandomSource& RandomSource::Global() {
    static RandomSource source;
    return source;
}

RandomSource::RandomSource() {
    Unseed();
}

void RandomSource::Seed(std::uint64_t seed) {
    seed_ = seed;
    master_.seed(seed);
    generator_.seed(static_cast<std::uint32_t>(master_()));
}

void RandomSource::Unseed() {
    seed_.reset();
    std::random_device device;
    std::seed_seq seq{device(), device(), device(), device()};
    master_.seed(seq);
    generator_.seed(static_cast<std::uint32_t>(master_()));
}

std::uint32_t RandomSource::NextU32() {
    return static_cast<std::uint32_t>(master_() >> 32);
}

std::uint64_t RandomSource::NextU64() {
    return master_();
}

float RandomSource::NextFloatInclusive() {
    // 24 bits map exactly onto floats; dividing by 2^24 - 1 reaches both 0 and 1.
    const std::uint32_t bits = NextU32() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

// An empty range returns without drawing, so it leaves the sequence where it was.
int RandomSource::NextInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened before subtracting, as INT_MAX - INT_MIN overflows an int. For min -5 and max 5 the
    // span is 10, and a draw of 23 gives -5 + 3 = -2.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextU64() % span));
}

// Spends one whole master draw per byte; packing several bytes into a draw would shift everything
// a seed replays afterwards.
void RandomSource::NextBytes(std::uint8_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<std::uint8_t>(NextU32() >> 24);
    }
}

}  // namespace orc
