#pragma once

namespace orc::game {

// A price or a refund in the two building resources.
struct ResourcesCost {
    int wood = 0;
    int stone = 0;

    constexpr bool operator==(const ResourcesCost&) const = default;
};

}  // namespace orc::game
