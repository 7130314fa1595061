#pragma once

#include <string>
#include <string_view>

namespace orc::game {

// Every preference key of the game. The texts are the saved format: they never change.
struct SaveKey {
    static constexpr std::string_view CURRENT_LEVEL = "CurrentLevel";
    static constexpr std::string_view PLAYER_PREFS_VER = "PlayerPrefsVer";
    static constexpr std::string_view BETA_PANEL_SHOWN = "BetaPanelShown";
    static constexpr std::string_view IS_LEVEL_ACTIVE = "ActiveLevel";
    static constexpr std::string_view FIRST_LOAD = "FirstLoad";
    static constexpr std::string_view NEXT_LEVEL_TO_BEAT = "NextLevelToBeat";
    static constexpr std::string_view XP_TRACKER_DATA = "XpTrackerData";
    static constexpr std::string_view AD_BONUS = "AdBonus";
    static constexpr std::string_view INVENTORY_KEY = "Inventory";
    static constexpr std::string_view DAILY_LOGIN_KEY = "DailyLogin";
    static constexpr std::string_view OFFLINE_REVENUE_CAPACITY = "OfflineRevenueCapacity";
    static constexpr std::string_view PLAYER_QUIT_DATE = "QuitDate";
    static constexpr std::string_view UNIT_MANAGER_DATA = "UnitManagerData";
    static constexpr std::string_view GAME_RATED_KEY = "GameRated";
    static constexpr std::string_view GAME_TIME_KEY = "GameTime";
    static constexpr std::string_view GAME_RESOURCES_KEY = "GameResources";
    static constexpr std::string_view DIFFICULTY_LEVEL = "DifficultyLevel";
    static constexpr std::string_view LEVELS_RESULTS_DATA = "LevelsResultsData";
    static constexpr std::string_view TUTORIAL_STEP = "TutorialStep";
    static constexpr std::string_view FREE_CHEST_DATE = "FreeChestDate";
    static constexpr std::string_view AD_CHEST_DATE = "AdChestDate";
    // The player's own settings of the desktop game.
    static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
    static constexpr std::string_view EFFECTS_VOLUME = "EffectsVolume";
    static constexpr std::string_view SOUND_MUTED = "SoundMuted";
    static constexpr std::string_view FULLSCREEN = "Fullscreen";
    static constexpr std::string_view FRAME_RATE_CAP = "FrameRateCap";
    static constexpr std::string_view INTERFACE_SCALE = "InterfaceScale";

    // "Level3StartupDone" for the level whose id is 3.
    static std::string LEVEL_STARTUP_DONE(int level);
    // "Slot7Type" for the slot whose identifier is 7.
    static std::string SLOT_TYPE(int slotID);
    // "BuildingDataLevel2" for the level whose index is 2.
    static std::string BUILDING_DATA_LEVEL(int levelID);
};

}  // namespace orc::game
