#pragma once

#include <string_view>

#include "game/core/ConstantTable.h"
#include "game/core/Enums.h"

namespace orc::game {

// Tuning values and fixed tables shared by the whole game. Everything is compile-time and read-only,
// so it is ready before any other static object needs it. Fractions are single precision on purpose:
// the game's formulas are computed in float.
struct Constants {
    // (minimum, maximum); drawn with the integer random draw, whose maximum is exclusive.
    struct IntPair {
        int Min;
        int Max;
    };
    struct Vector2 {
        float X;
        float Y;
    };
    struct Colour {
        float R;
        float G;
        float B;
        float A;
    };

    using ResourceType = Enums::ResourceType;
    using LevelDifficulty = Enums::LevelDifficulty;
    using ItemGrade = Enums::ItemGrade;

    static constexpr int SECONDS_IN_HOUR = 3600;
    // Reference screen size, width then height.
    static constexpr Vector2 GAME_NATIVE_RESOLUTION{1080.0f, 1920.0f};
    static constexpr float ENABLED_GROUP_ALPHA = 1.0f;
    static constexpr float DISABLED_GROUP_ALPHA = 0.65f;
    static constexpr float HIDE_VISUALS_AT_CAMERA_HEIGHT = 45.0f;
    static constexpr float DEFAULT_CAMERA_HIDE_HEIGHT = 40.0f;
    static constexpr float ENEMY_REGENERATION_RATE = 0.05f;
    static constexpr int HOURS_TO_NEXT_DAILY_REWARD = 24;
    // The store page and community page links are authored data (data/links.json).
    // A shared wait, in seconds.
    static constexpr float HALF_SECOND_INTERVAL = 0.5f;

    static constexpr ConstantTable<ResourceType, int, 4> RESOURCES_START_AMOUNT{{{
        {ResourceType::Gold, 200},
        {ResourceType::Wood, 450},
        {ResourceType::Stone, 120},
        {ResourceType::Crystals, 5},
    }}};

    static constexpr ConstantTable<LevelDifficulty, int, 3> MAX_STARS_COUNT_PER_DIFFICULTY{{{
        {LevelDifficulty::Normal, 3},
        {LevelDifficulty::Epic, 4},
        {LevelDifficulty::Heroic, 5},
    }}};

    static constexpr IntPair ITEMS_IN_DAILY_LOGIN_LEVEL_RANGE{3, 7};
    static constexpr int NEXT_FREE_CHEST_COOLDOWN = 24;
    static constexpr int NEXT_AD_CHEST_COOLDOWN = 4;
    static constexpr int PREMIUM_CHEST_CRYSTALS_COST = 10;
    static constexpr int MAX_UNIT_CARDS_COUNT = 16;
    static constexpr int UNIT_MAX_LEVEL_PER_GRADE = 5;
    static constexpr int UNIT_CARD_BASE_COST = 50;
    static constexpr int UNIT_CARD_COST_FACTOR = 100;
    static constexpr int UNIT_CARD_BASE_COUNT = 5;
    static constexpr int BUILDING_BASE_WOOD_COST = 75;
    static constexpr int BUILDING_BASE_STONE_COST = 15;
    static constexpr int BUILDING_COST_MULTIPLIER = 8;
    static constexpr int BUILDING_UPGRADE_BASE_WOOD_COST = 50;
    static constexpr int BUILDING_UPGRADE_BASE_STONE_COST = 10;
    static constexpr float BUILDING_UPGRADE_COST_FACTOR = 1.2f;
    static constexpr float BUILDING_UPGRADE_RESPAWN_COST_FACTOR = 1.3f;
    static constexpr float BASE_STATS_BONUS_VALUE = 0.5f;
    static constexpr float AD_STATS_BONUS_DURATION_IN_SEC = 120.0f;
    static constexpr int MAX_AD_STATS_BONUS_STACK = 2;

    static constexpr Colour WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Colour GRAY{0.5f, 0.5f, 0.5f, 1.0f};
    static constexpr Colour BLACK_TRANSPARENT{0.0f, 0.0f, 0.0f, 0.6f};

    static constexpr int BASE_OFFLINE_REVENUE_CAPACITY_IN_MINUTES = 120;
    static constexpr int INCREASED_OFFLINE_REVENUE_CAPACITY_IN_MINUTES = 480;
    static constexpr int MINUTES_AWAY_FOR_COMMON_ITEM = 30;
    static constexpr int MINUTES_AWAY_FOR_RARE_ITEM = 240;
    static constexpr float NEXT_COMMON_ITEM_CHANCE = 0.5f;
    static constexpr float UNITS_EXPERIENCE_FACTOR = 0.01f;
    static constexpr IntPair ITEMS_LEVEL_RANGE{3, 6};

    // Only wood and stone are tapped; asking for another kind is a programming error.
    static constexpr ConstantTable<ResourceType, int, 2> RESOURCE_PER_TAP{{{
        {ResourceType::Wood, 5},
        {ResourceType::Stone, 1},
    }}};

    static constexpr ConstantTable<ResourceType, float, 4> RESOURCE_DROP_CHANCE{{{
        {ResourceType::Gold, 0.1f},
        {ResourceType::Wood, 0.4f},
        {ResourceType::Stone, 0.4f},
        {ResourceType::Crystals, 0.01f},
    }}};

    static constexpr IntPair GOLD_DROP_AMOUNT_RANGE{1, 21};
    static constexpr IntPair CRYSTALS_DROP_AMOUNT_RANGE{1, 4};
    static constexpr int WOOD_DROP_AMOUNT_MULTIPLIER = 20;
    static constexpr int STONE_DROP_AMOUNT_MULTIPLIER = 4;

    static constexpr ConstantTable<ItemGrade, float, 4> ITEMS_DROP_CHANCE{{{
        {ItemGrade::Common, 0.05f},
        {ItemGrade::Rare, 0.0125f},
        {ItemGrade::Epic, 0.004f},
        {ItemGrade::Legendary, 0.001f},
    }}};

    static constexpr IntPair CARDS_DROP_AMOUNT_RANGE{1, 5};
    static constexpr float UNITS_CARDS_DROP_CHANCE = 0.05f;
    static constexpr float UNITS_CARDS_DROP_COUNT_FACTOR = 0.15f;
    static constexpr int MAX_ITEM_LEVEL = 10;

    // Keyed by the item's current level; the top level has no entry because it cannot be upgraded.
    static constexpr ConstantTable<int, float, 9> UPGRADE_ITEM_CHANCE{{{
        {1, 1.0f},
        {2, 1.0f},
        {3, 0.9f},
        {4, 0.85f},
        {5, 0.6f},
        {6, 0.3f},
        {7, 0.1f},
        {8, 0.05f},
        {9, 0.01f},
    }}};

    static constexpr float UPGRADE_EXTRA_CHANCE = 0.15f;
};

}  // namespace orc::game
