// Each harder difficulty of the shipped first level takes the same sensible player longer to win.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/FrameDriver.h"
#include "tests/game/battle/LevelRunSupport.h"
#include "tests/game/battle/ScriptedPlayer.h"

namespace orc::game {
namespace {

using testing::ScriptedPlayer;
using testing::ShippedLevelTest;

class DifficultyTest : public ShippedLevelTest {
protected:
    // Game seconds from the start of a fresh run at `difficulty` until the finish is offered; -1
    // when not within the bound. Frames and simulation steps of a tenth of a second, so that the
    // three runs play in reasonable time under the sanitizers.
    double SecondsToWin(Enums::LevelDifficulty difficulty) {
        store->DeleteAll();
        LootManager::ResetClassStateForTests();
        RandomSource::Global().Seed(seed);
        world.time().fixedDeltaTime = 0.1f;
        GlobalControl& hub = OpenLevel(0, static_cast<int>(difficulty));
        ScriptedPlayer player(hub, LevelObject(), {});
        FrameDriver coarse(world, 0.1);
        const double start = Now();
        double nextMove = start;
        const bool won = coarse.Until(
            [&] {
                if (Now() >= nextMove) {
                    player.PlayOneSecond();
                    nextMove += 1.0;
                }
                return Level().FinishLevelOffers() > 0;
            },
            kBoundSeconds);
        return won ? Now() - start : -1.0;
    }

    static constexpr double kBoundSeconds = 40 * 60;
};

TEST_F(DifficultyTest, EachHarderDifficultyOfLevelOneIsWonLater) {
    double previous = 0;
    for (const Enums::LevelDifficulty difficulty : Enums::GetEnumValues<Enums::LevelDifficulty>()) {
        const double won = SecondsToWin(difficulty);
        std::printf("  %s won after %.0f s\n", Enums::GetEnumName(difficulty).c_str(), won);
        ASSERT_GT(won, 0) << Enums::GetEnumName(difficulty) << " is not won within the bound";
        EXPECT_GT(won, previous * 1.05)
            << Enums::GetEnumName(difficulty) << " is not harder than the one below";
        previous = won;
    }
}

}  // namespace
}  // namespace orc::game
