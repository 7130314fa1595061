#include "game/core/ResourceNames.h"

#include <algorithm>

#include "engine/render/Renderable.h"
#include "game/battle/BattleTemplates.h"
#include "game/core/Enums.h"

namespace orc::game {

namespace {

struct SpriteFamily {
    std::string_view prefix;
    std::vector<std::string> members;
};

template <typename T>
std::vector<std::string> NamesOf() {
    std::vector<std::string> names;
    for (const T value : Enums::GetEnumValues<T>())
        names.push_back(Enums::GetEnumName(value));
    return names;
}

const std::vector<SpriteFamily>& EnumeratedFamilies() {
    static const std::vector<SpriteFamily> families = {
        {"", NamesOf<Enums::ResourceType>()},
        {"Icons/Resources/", NamesOf<Enums::ResourceType>()},
        {"Icons/Stats/", NamesOf<Enums::UnitStatTypes>()},
        {"Icons/Upgrades/", NamesOf<Enums::BuildingUpgradeType>()},
        {"Icons/Buildings/", NamesOf<Enums::BuildingType>()},
        {"Icons/Enemies/", NamesOf<Enums::EnemyUnitNames>()},
        {"Icons/Rewards/", {"Gold", "Crystals", "UnitExp"}},
        {"Icons/Slots/", NamesOf<Enums::ItemSlots>()},
        {"Icons/Chests/", NamesOf<Enums::LootBoxType>()},
        {"Frames/", NamesOf<Enums::ItemGrade>()},
        {"Cards/", NamesOf<Enums::UnitNames>()},
    };
    return families;
}

// Item pictures are painted from what their name says (a bow, a scroll), so any name is drawn.
constexpr std::string_view kItemSprites = "Items/";

}  // namespace

bool ResourceNames::IsUnitTemplate(std::string_view name) {
    for (const Enums::UnitNames unit : Enums::GetEnumValues<Enums::UnitNames>()) {
        if (BattleTemplates::UnitTemplateName(unit) == name)
            return true;
    }
    return false;
}

bool ResourceNames::IsSprite(std::string_view name) {
    if (name.starts_with(kItemSprites))
        return name.size() > kItemSprites.size();
    for (const SpriteFamily& family : EnumeratedFamilies()) {
        if (!name.starts_with(family.prefix))
            continue;
        const std::string_view member = name.substr(family.prefix.size());
        if (std::find(family.members.begin(), family.members.end(), member) != family.members.end())
            return true;
    }
    return false;
}

std::vector<std::string> ResourceNames::EnumeratedSprites() {
    std::vector<std::string> names;
    for (const SpriteFamily& family : EnumeratedFamilies()) {
        for (const std::string& member : family.members)
            names.push_back(std::string(family.prefix) + member);
    }
    return names;
}

bool ResourceNames::IsLook(std::string_view name) {
    const std::vector<std::string>& looks = Looks();
    return std::find(looks.begin(), looks.end(), NormalizeLook(name)) != looks.end();
}

const std::vector<std::string>& ResourceNames::Looks() {
    static const std::vector<std::string> looks = {
        "terrain.level",
        "terrain.path",
        "terrain.battlefield",
        "terrain.water",
        "terrain.surroundings",
        "prop.tree",
        "prop.pine",
        "prop.rock",
        "prop.bush",
        "prop.fence",
        "prop.banner",
        "building.empty",
        "building.archery",
        "building.barracks",
        "building.farm",
        "building.fletchery",
        "building.stables",
        "building.infantry_barracks",
        "building.mage_tower",
        "building.temple",
        "building.sawmill",
        "building.quarry",
        "building.castle",
        "camp.orc",
        "marker.spawn",
        "unit.archer",
        "unit.swordsman",
        "unit.crossbowman",
        "unit.knight",
        "unit.infantry",
        "unit.mage",
        "unit.priest",
        "mob.orc",
        "mob.orc_archer",
        "mob.orc_heavy_infantry",
        "mob.orc_heavy_infantry_boss",
        "mob.orc_light_cavalry",
        "mob.orc_spearman",
        "drop.gold",
        "drop.wood",
        "drop.stone",
        "drop.crystals",
        "chest",
        "chest.card",
        "arrow",
        "effect.burst",
        "effect.magic",
        "effect.tap",
        "effect.heal",
        "box",
    };
    return looks;
}

}  // namespace orc::game
