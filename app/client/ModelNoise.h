/*
 * Gives landscapes repeatable randomness with no stored state: Noise blends the Hash values of the
 * four whole-number corners around a point, and Mix blends two colours.
 */
#pragma once

// Noise and colour blending the code-built landscapes share.
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace orc::app::models {

// Smooth value noise in 0..1, stable for a given seed.
inline float Hash(int x, int z, int seed) {
    auto h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
             static_cast<std::uint32_t>(seed) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 16 bits over 65535 give 0 to 1, both ends included.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

inline float Noise(float x, float z, int seed) {
    const int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(ix), fz = z - static_cast<float>(iz);
    // Flattens the blend at cell edges so neighbouring cells join without a crease: 0.25 becomes
    // about 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed);
    const float c = Hash(ix, iz + 1, seed), d = Hash(ix + 1, iz + 1, seed);
    return Lerp(Lerp(a, b, sx), Lerp(c, d, sx), sz);
}

inline Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), 1};
}

}  // namespace orc::app::models
