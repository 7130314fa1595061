#pragma once

#include <string_view>

#include "game/core/Enums.h"

namespace orc::game {

// Inline icon tags placed inside a text label's rich text; each names one icon of the label's
// icon sheet.
struct Sprites {
    static constexpr std::string_view goldSprite = "<sprite name=\"Gold\">";
    static constexpr std::string_view crystalsSprite = "<sprite name=\"Crystals\">";
    static constexpr std::string_view woodSprite = "<sprite name=\"Wood\">";
    static constexpr std::string_view stoneSprite = "<sprite name=\"Stone\">";

    // The tag of a resource; empty for any other value.
    static constexpr std::string_view GetResourceSprite(Enums::ResourceType resourceType) {
        switch (resourceType) {
            case Enums::ResourceType::Gold:
                return goldSprite;
            case Enums::ResourceType::Wood:
                return woodSprite;
            case Enums::ResourceType::Stone:
                return stoneSprite;
            case Enums::ResourceType::Crystals:
                return crystalsSprite;
        }
        return {};
    }
};

}  // namespace orc::game
