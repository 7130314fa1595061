#pragma once

#include <cstdint>
#include <initializer_list>

namespace orc {

// A set of object layers, one bit per layer: the enemies' layer 11 is the mask 2048.
struct LayerMask {
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNothing = 0u;

    // Layers outside 0..31 add nothing.
    static constexpr std::uint32_t Of(std::initializer_list<int> layers) {
        std::uint32_t mask = 0;
        for (int layer : layers) {
            if (layer >= 0 && layer < 32)
                mask |= 1u << static_cast<unsigned>(layer);
        }
        return mask;
    }
    static constexpr bool Contains(std::uint32_t mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
    }
};

}  // namespace orc
