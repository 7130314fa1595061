#pragma once

#include <string>
#include <string_view>

namespace orc::game {

// Paths of object templates in the game's loadable resources.
struct ResourcesPath {
    // The arrow projectile fired by archers.
    static constexpr std::string_view ARROW_EFFECT_TEMPLATE = "Effects/Arrow";
    static constexpr std::string_view MOB_DROP_TEMPLATE = "Misc/MobDrop";

    static std::string EFFECT_TEMPLATE(std::string_view effectName) {
        return "Effects/" + std::string(effectName);
    }
};

}  // namespace orc::game
