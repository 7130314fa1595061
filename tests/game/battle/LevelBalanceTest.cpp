// A measuring tool for the designers, not a check: how long the scripted sensible player needs to
// win a level of the shipped data. It runs only when asked, as it plays up to half an hour of game
// time (a minute or two in a Release build):
//
//   ORC_BALANCE=level,difficulty,taps,seed game_battle_tests --gtest_filter='LevelBalanceTest.*'
//
// level is the level index (0 is level 1), difficulty 0 Normal, 1 Epic, 2 Heroic, taps the taps on
// each facility per second; ORC_BALANCE_STOP=1 stops at the first win. One line per minute shows the
// army, the wallet, the kingdom, the deaths and every camp's wave count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/progression/UnitCard.h"
#include "tests/game/battle/LevelRunSupport.h"
#include "tests/game/battle/ScriptedPlayer.h"

namespace orc::game {
namespace {

using testing::ScriptedPlayer;
using testing::ShippedLevelTest;
using Resource = Enums::ResourceType;

// Counts the deaths of player units and mobs.
class DeathCounter : public Component {
public:
    void Watch() {
        for (const char* tag : {FighterTags::kPlayerUnit, FighterTags::kMob}) {
            for (GameObject* object : world().FindObjectsWithTag(tag)) {
                if (auto* fighter = object->GetComponent<CombatController>()) {
                    fighter->AddDeathHandler(*this, [this](CombatController& dead) {
                        ++(dead.gameObject().CompareTag(FighterTags::kMob) ? mobs : units);
                    });
                }
            }
        }
    }
    int units = 0;
    int mobs = 0;
};

class LevelBalanceTest : public ShippedLevelTest {
protected:
    // Seconds from the start until the finish is first offered; -1 when not within `limit`.
    double Play(int levelIndex, int difficulty, ScriptedPlayer::Settings settings, int limit) {
        GlobalControl& hub = OpenLevel(levelIndex, difficulty);
        ScriptedPlayer player(hub, LevelObject(), std::move(settings));
        auto* deaths = world.CreateObject("Deaths").AddComponent<DeathCounter>();
        const double start = Now();
        double won = -1.0;
        for (int second = 1; second <= limit; ++second) {
            player.PlayOneSecond();
            driver.Seconds(1.0);
            deaths->Watch();
            if (second % 60 == 0)
                PrintMinute(second / 60, hub, player, *deaths);
            if (Level().FinishLevelOffers() > 0 && won < 0) {
                won = Now() - start;
                std::printf("  won after %.0f s\n", won);
                if (std::getenv("ORC_BALANCE_STOP") != nullptr)
                    break;
            }
        }
        return won;
    }

    void PrintMinute(int minute, const GlobalControl& hub, const ScriptedPlayer& player,
                     const DeathCounter& deaths) const {
        float strength = 0, health = 0;
        const auto army = Fighters(FighterTags::kPlayerUnit);
        for (const CombatController* unit : army) {
            strength += unit->GetStrength();
            health += unit->Stats()->GetCurrentStat(Enums::UnitStatTypes::Health);
        }
        std::string waves;
        for (const MobSpawnController* camp : Camps())
            waves += " " + std::to_string(camp->WaveCount());
        std::printf(
            "  %2d min: army %4zu (Strength %.0f, Health %.0f), wood %d, stone %d, %d built, %d upgrades "
            "(sum %d), dead units %d, dead mobs %d, waves%s\n",
            minute, army.size(), strength, health, Amount(Resource::Wood), Amount(Resource::Stone),
            player.Builds(), player.Upgrades(), hub.GetBuildingsUpgradesLevelsSum(), deaths.units,
            deaths.mobs, waves.c_str());
    }
};

TEST_F(LevelBalanceTest, TimeToWin) {
    const char* request = std::getenv("ORC_BALANCE");
    if (request == nullptr)
        GTEST_SKIP() << "set ORC_BALANCE=level,difficulty,taps,seed to measure";
    int level = 0, difficulty = 0;
    float taps = 0.5f;
    unsigned long long chosenSeed = seed;
    ASSERT_GE(std::sscanf(request, "%d,%d,%f,%llu", &level, &difficulty, &taps, &chosenSeed), 1);
    RandomSource::Global().Seed(chosenSeed);
    ScriptedPlayer::Settings settings;
    settings.tapsPerSecond = taps;
    // Beyond the first level the player may also build the unit types whose cards the level before
    // could drop.
    if (level > 0) {
        for (const UnitCard* card : GameResourcesDatabase::GetLevelData(level)->availableUnitCards) {
            const auto type = BuildingManager::GetBuildingTypeForUnit(card->unitName);
            if (std::find(settings.buildable.begin(), settings.buildable.end(), type) ==
                settings.buildable.end())
                settings.buildable.push_back(type);
        }
    }
    const double won = Play(level, difficulty, settings, 30 * 60);
    std::printf("level index %d, difficulty %d, %.1f taps/s, seed %llu: won after %.0f s\n", level,
                difficulty, taps, chosenSeed, won);
}

}  // namespace
}  // namespace orc::game
