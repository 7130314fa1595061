#include "game/core/Randomizer.h"

#include <array>
#include <cmath>

#include "engine/base/Random.h"

namespace orc::game {

namespace {

std::mt19937& ReseededGenerator() {
    auto& generator = RandomSource::Global().Generator();
    generator.seed(static_cast<std::uint32_t>(Randomizer::GetRandomID()));
    return generator;
}

}  // namespace

float Randomizer::GetRandomNumber(float min, float max) {
    // 24 bits map exactly onto floats; dividing by 2^24 - 1 reaches both ends.
    const std::uint32_t bits = ReseededGenerator()() >> 8;
    const float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
    // lerp is exact at both ends, so min and max themselves can be drawn.
    return std::lerp(min, max, t);
}

int Randomizer::GetRandomNumber(int min, int max) {
    if (max <= min) {
        return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t draw = ReseededGenerator()();
    // Multiply-shift keeps the result below max for any span that fits 32 bits.
    const auto offset = static_cast<std::int64_t>((draw * span) >> 32);
    return static_cast<int>(min + offset);
}

bool Randomizer::GetRandomDecision(float percentChance) {
    return percentChance >= GetRandomNumber(0.0f, 1.0f);
}

Uuid Randomizer::NewUuid() {
    Uuid id;
    auto& uuid = id.bytes;
    RandomSource::Global().NextBytes(uuid.data(), uuid.size());
    uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0F) | 0x40);  // version 4
    uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return id;
}

std::int32_t Randomizer::GetRandomID() {
    const auto uuid = NewUuid().bytes;
    std::uint32_t hash = 0;
    for (std::size_t word = 0; word < 4; ++word) {
        std::uint32_t value = 0;
        for (std::size_t b = 0; b < 4; ++b)
            value |= static_cast<std::uint32_t>(uuid[word * 4 + b]) << (8 * b);
        hash ^= value;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace orc::game
