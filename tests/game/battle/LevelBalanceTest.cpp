// How long a sensible player needs to win a level.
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
    void Watch(World& world) {
        for (const char* tag : {FighterTags::kPlayerUnit, FighterTags::kMob}) {
            for (GameObject* object : world.FindObjectsWithTag(tag)) {
                auto* fighter = object->GetComponent<CombatController>();
                if (fighter == nullptr) continue;
                fighter->AddDeathHandler(*this, [this](CombatController& dead) {
                    ++(dead.gameObject().CompareTag(FighterTags::kMob) ? mobs : units);
                });
            }
        }
    }
    int units = 0, mobs = 0;
};

class LevelBalanceTest : public ShippedLevelTest {
protected:
    // Seconds until the finish is first offered; -1 when not within `limit`.
    double PlayUntilWon(int levelIndex, int difficulty, ScriptedPlayer::Settings settings, double limit) {
        GlobalControl& hub = OpenLevel(levelIndex, difficulty);
        ScriptedPlayer player(hub, LevelObject(), std::move(settings));
        const double start = Now();
        double won = -1.0;
        auto* deaths = world.CreateObject("Deaths").AddComponent<DeathCounter>();
        for (int second = 0; second < static_cast<int>(limit); ++second) {
            player.PlayOneSecond();
            driver.Seconds(1.0);
            deaths->Watch(world);
            if (second % 60 == 59) {
                std::printf("  deaths: units %d mobs %d\n", deaths->units, deaths->mobs);
                std::string line;
                for (MobSpawnController* camp : Camps()) line += " " + std::to_string(camp->WaveCount());
                float power = 0, health = 0;
                for (CombatController* unit : Fighters(FighterTags::kPlayerUnit)) {
                    power += unit->GetStrength();
                    health += unit->Stats()->GetCurrentStat(Enums::UnitStatTypes::Health);
                }
                std::printf("  %3d min: units %3zu (str %.0f hp %.0f) mobs %3zu wood %6d stone %5d builds %d upgrades %d sum %d waves%s\n",
                            (second + 1) / 60, Fighters(FighterTags::kPlayerUnit).size(), power, health,
                            Fighters(FighterTags::kMob).size(), Amount(Resource::Wood), Amount(Resource::Stone),
                            player.Builds(), player.Upgrades(), hub.GetBuildingsUpgradesLevelsSum(), line.c_str());
            }
            if (Level().FinishLevelOffers() > 0 && won < 0) {
                won = Now() - start;
                std::printf("  won at %.0f s\n", won);
                if (std::getenv("ORC_BALANCE_STOP")) return won;
            }
        }
        return won;
    }
};

TEST_F(LevelBalanceTest, Explore) {
    const char* env = std::getenv("ORC_BALANCE");
    if (env == nullptr) GTEST_SKIP();
    int level = 0, difficulty = 0;
    float taps = 1.0f;
    std::sscanf(env, "%d,%d,%f,%lu", &level, &difficulty, &taps, &seed);
    RandomSource::Global().Seed(seed);
    ScriptedPlayer::Settings settings;
    settings.tapsPerSecond = taps;
    // The cards the player could have found on the level before.
    if (level > 0) {
        for (const UnitCard* card : GameResourcesDatabase::GetLevelData(level)->availableUnitCards) {
            const auto type = BuildingManager::GetBuildingTypeForUnit(card->unitName);
            if (std::find(settings.buildable.begin(), settings.buildable.end(), type) == settings.buildable.end())
                settings.buildable.push_back(type);
        }
    }
    const double won = PlayUntilWon(level, difficulty, settings, 30 * 60);
    std::printf("level %d difficulty %d taps %.1f seed %lu: won after %.0f s\n", level, difficulty, taps, seed, won);
}

}  // namespace
}  // namespace orc::game
