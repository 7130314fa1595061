// The advertisement bonus taken in the window with the mouse: the player presses the bonus button,
// sits through the short break the desktop shows instead of an advertisement, and new units are
// stronger while the countdown runs. A break closed early pays nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/client/AdBreakOverlay.h"
#include "app/client/DeveloperPanel.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/UnitStatisticsManager.h"
#include "game/core/GlobalControl.h"
#include "game/services/AdStatsBonusUI.h"
#include "game/services/AdsManager.h"
#include "tests/support/client/ClientHarness.h"
#include "tests/support/client/SdlPointer.h"

namespace orc::app::testing {
namespace {

using game::Enums;

class AdBonusByMouseTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        std::string why;
        bool noDisplay = false;
        Options options;
        options.window = GetParam();
        harness = ClientHarness::Start(why, noDisplay, options);
        if (noDisplay)
            GTEST_SKIP() << why;
        ASSERT_TRUE(harness) << why;
        ASSERT_TRUE(harness->SettleInGameScene(true)) << "the game scene does not settle";
        bonus = harness->world().FindFirst<game::AdStatsBonusUI>(true);
        ASSERT_NE(bonus, nullptr);
    }

    bool BreakShowing() { return harness->client().AdBreaks()->Showing(); }
    int Stack() { return game::GlobalControl::Instance()->GetAdStatsBonus().BonusStack(); }
    static std::string Shown(const Text* label) {
        return label->gameObject().ActiveInHierarchy() ? label->GetText() : std::string();
    }
    // The player presses the bonus button once the next advertisement is ready.
    void PressBonusButton() {
        ASSERT_TRUE(
            harness->RunUntil([] { return game::AdsManager::Instance()->IsRewardedAdLoaded(); }, 60 * 30))
            << "no advertisement gets ready";
        const auto rect = RectTransform::Of(bonus->GetStatsBonusButton()->gameObject()).ScreenRect();
        ASSERT_TRUE(rect.has_value());
        SdlPointer(*harness).Click(rect->Center());
        ASSERT_TRUE(harness->RunUntil([this] { return BreakShowing(); }, 10)) << "the break does not start";
    }

    std::unique_ptr<ClientHarness> harness;
    game::AdStatsBonusUI* bonus = nullptr;
};

TEST_P(AdBonusByMouseTest, TheBreakRunToItsEndGivesFiftyPercentWithARunningCountdown) {
    EXPECT_EQ(Shown(bonus->BonusValueText()), "");
    const auto plain = game::UnitStatisticsManager::GetPlayerUnitCurrentStats(Enums::UnitNames::Archer, 1, 1);
    PressBonusButton();

    // The break covers the whole window: the corner shows the break, not the resource bar.
    Picture shot;
    ASSERT_TRUE(harness->Screenshot(harness->folder() / "break.png", shot));
    const std::uint8_t* corner = shot.At(4, 4);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 90);
    EXPECT_TRUE(AdBreakCloseButton(*harness).has_value());
    EXPECT_EQ(Stack(), 0) << "nothing before the break is over";

    ASSERT_TRUE(harness->RunUntil([this] { return !BreakShowing(); }, 60 * 20)) << "the break never ends";
    ASSERT_TRUE(harness->RunUntil([this] { return Stack() == 1; }, 10)) << "the reward is not handed over";
    EXPECT_EQ(Shown(bonus->BonusValueText()), "+50%");
    const std::string startedAt = Shown(bonus->TimerText());
    EXPECT_TRUE(startedAt == "02:00" || startedAt == "01:59") << startedAt;
    const auto boosted =
        game::UnitStatisticsManager::GetPlayerUnitCurrentStats(Enums::UnitNames::Archer, 1, 1);
    EXPECT_FLOAT_EQ(boosted.GetCurrentStat(Enums::UnitStatTypes::Health),
                    plain.GetCurrentStat(Enums::UnitStatTypes::Health) * 1.5f);
    EXPECT_FLOAT_EQ(boosted.GetCurrentStat(Enums::UnitStatTypes::Strength),
                    plain.GetCurrentStat(Enums::UnitStatTypes::Strength) * 1.5f);
    // The countdown runs on the clock.
    EXPECT_TRUE(harness->RunUntil([&] { return Shown(bonus->TimerText()) < startedAt; }, 60 * 5))
        << "the countdown stands still at " << startedAt;

    // Pressed again and closed early: no second stack.
    PressBonusButton();
    harness->Frames(3);
    const auto close = AdBreakCloseButton(*harness);
    ASSERT_TRUE(close.has_value());
    SdlPointer(*harness).Click(*close);
    EXPECT_FALSE(BreakShowing());
    harness->Frames(5);
    EXPECT_EQ(Stack(), 1);
    EXPECT_EQ(Shown(bonus->BonusValueText()), "+50%");
}

INSTANTIATE_TEST_SUITE_P(Windows, AdBonusByMouseTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1280, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace orc::app::testing
