/*
 * Exercises the choice between paying for a building upgrade and taking it by watching an
 * interstitial. The fixture sets the advertisement factor to 2, builds a Barracks through the
 * windows, sets its Strength level directly and looks at which of the panel's two buttons is
 * active. Granting is tried with an offline advertisement that counts as watched at once and with
 * one held until the test closes it from another thread. The new level is read after a frame has
 * run, because the grant arrives on the frame loop.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/OfflineServices.h"
#include "engine/platform/ScriptedAds.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/buildings/UpgradeBuildingPanel.h"
#include "game/ui/buildings/UpgradeBuildingWindow.h"
#include "tests/game/ui/buildings/BuildingWindowsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace orc::game {
namespace {

using testing::BuildingWindowsTest;
using testing::FixedAdFactorConfig;
using Upgrade = Enums::BuildingUpgradeType;

// Interstitials that stay on screen until the test closes them, as a real network's do; the
// close may come from any thread.
class HeldInterstitials : public AdvertisementSdk {
public:
    class Ad : public InterstitialAd {
    public:
        explicit Ad(HeldInterstitials& sdk) : sdk_(sdk) {}
        void Load() override { loaded_ = true; }
        bool IsLoaded() const override { return loaded_; }
        void Show() override {
            // Showing before a Load, or again without a new one, leaves both the count and the
            // stored close untouched.
            if (!loaded_)
                return;
            loaded_ = false;
            sdk_.showing = onClosed;
            ++sdk_.shown;
        }

    private:
        HeldInterstitials& sdk_;
        bool loaded_ = false;
    };

    void Initialize(std::function<void()> onComplete) override { onComplete(); }
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& unitId) override {
        return ScriptedAdvertisementSdk().CreateRewardedAd(unitId);
    }
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string&) override {
        return std::make_unique<Ad>(*this);
    }

    // Each successful Show overwrites this and nothing here clears it, so a set value means that
    // an advertisement was shown, not that it is still open.
    std::function<void()> showing;  // the close of the interstitial on screen
    int shown = 0;
};

class AdUpgradeTest : public BuildingWindowsTest {
protected:
    void SetUp() override {
        BuildingWindowsTest::SetUp();
        // Goes in before any window opens; a test that needs another factor installs its own
        // configuration over this one before calling OpenBarracksWithStrengthAt.
        Platform::Install(std::make_unique<FixedAdFactorConfig>(2));
    }

    // Needs slot 1 empty and leaves the upgrade window open. Building costs 75 Wood and 15 Stone,
    // so 375 and 105 remain. The level is set without payment and before the building is tapped,
    // so the panel opens already showing it.
    UpgradeableBuilding& OpenBarracksWithStrengthAt(int level) {
        TapEmptySlot(1);
        SettleFades();
        Tap(BuildWindow().Rows().front()->BuildButton());
        SettleFades();
        UpgradeableBuilding& building = *Slot(1).GetBuilding();
        building.SetStatLevel(Upgrade::Strength, level);
        TapBuilding(building);
        SettleFades();
        return building;
    }
    UpgradeBuildingPanel& Strength() { return *UpgradeWindow().GetPanel(Upgrade::Strength); }
    // Reads the button's own flag, so it tells which button the panel chose, not whether the
    // window is on screen.
    static bool Shown(const ButtonWithText* button) { return button->gameObject().ActiveSelf(); }
};

TEST_F(AdUpgradeTest, EveryLevelAboveZeroThatIsAMultipleOfTheFactorIsTakenByAnAdvertisement) {
    struct Case {
        int level, factor;
        bool forAd;
    };
    // The level is the current one, before the upgrade. Level 0 divides by 2 and still has to be
    // bought, and a factor of 0 or -1 makes level 2 an ordinary one.
    for (const Case c : {Case{0, 2, false}, Case{1, 2, false}, Case{2, 2, true}, Case{3, 2, false},
                         Case{4, 2, true}, Case{3, 3, true}, Case{6, 3, true}, Case{4, 3, false},
                         Case{2, 0, false}, Case{2, -1, false}, Case{1, 1, true}}) {
        EXPECT_EQ(UpgradeBuildingPanel::IsLevelForAd(c.level, c.factor), c.forAd)
            << "level " << c.level << ", factor " << c.factor;
    }
}

TEST_F(AdUpgradeTest, AtAnAdvertisementLevelTheInterstitialGrantsTheLevelWithoutPaying) {
    UpgradeableBuilding& barracks = OpenBarracksWithStrengthAt(2);
    // Only the advertisement button at Strength 2; Health at 0 is bought as usual.
    EXPECT_TRUE(Shown(Strength().BuyUpgradeForAdButton()));
    EXPECT_FALSE(Shown(Strength().BuyUpgradeButton()));
    EXPECT_TRUE(Shown(UpgradeWindow().GetPanel(Upgrade::Health)->BuyUpgradeButton()));
    EXPECT_FALSE(Shown(UpgradeWindow().GetPanel(Upgrade::Health)->BuyUpgradeForAdButton()));

    // Taken after the Barracks was paid for, so equal amounts later show that the advertisement
    // upgrade cost nothing.
    const int wood = Amount(Enums::ResourceType::Wood);
    const int stone = Amount(Enums::ResourceType::Stone);
    const std::size_t firstEvent = events.size();
    // Offline, the interstitial counts as watched at once; the level arrives on the frame loop.
    Tap(Strength().BuyUpgradeForAdButton());
    driver.Frames(1);
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::Strength), 3);
    EXPECT_EQ(Amount(Enums::ResourceType::Wood), wood);
    EXPECT_EQ(Amount(Enums::ResourceType::Stone), stone);
    EXPECT_TRUE(Shown(Strength().BuyUpgradeButton()));
    EXPECT_FALSE(Shown(Strength().BuyUpgradeForAdButton()));
    EXPECT_EQ(Strength().UpgradeCostText()->GetText(),
              "<sprite name=\"Wood\"> 86\n<sprite name=\"Stone\"> 17");
    EXPECT_EQ(EventsFrom(firstEvent),
              (std::vector<std::string>{"strength_upgraded_for_ad building_type=Barracks",
                                        "button_clicked click_action=upgrade_building_for_ad"}));

    // Buying level 4 brings the advertisement button back for level 5.
    Tap(Strength().BuyUpgradeButton());
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::Strength), 4);
    EXPECT_TRUE(Shown(Strength().BuyUpgradeForAdButton()));
    EXPECT_FALSE(Shown(Strength().BuyUpgradeButton()));
}

// The game scene started with an advertisement network whose interstitials wait to be closed.
class HeldAdUpgradeTest : public AdUpgradeTest {
protected:
    // The network is installed before the base loads the scene, so the game starts with it.
    // Platform takes ownership, so the raw pointer has to be taken before the move.
    void SetUp() override {
        auto sdk = std::make_unique<HeldInterstitials>();
        held = sdk.get();
        Platform::Install(std::move(sdk));
        AdUpgradeTest::SetUp();
    }
    HeldInterstitials* held = nullptr;
};

TEST_F(HeldAdUpgradeTest, AnInterstitialClosedOnTheNetworksThreadGrantsOneLevelOnTheNextFrame) {
    HeldInterstitials& ads = *held;
    UpgradeableBuilding& barracks = OpenBarracksWithStrengthAt(2);

    Tap(Strength().BuyUpgradeForAdButton());
    ASSERT_EQ(ads.shown, 1);
    ASSERT_TRUE(ads.showing);
    // Nothing while the advertisement plays.
    driver.Frames(3);
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::Strength), 2);

    std::function<void()> close = ads.showing;
    std::thread network([close] { close(); });
    network.join();
    // The join guarantees that the callback has returned, yet no frame has run, so an unchanged
    // level shows that the grant waits for the frame loop instead of happening on the network's
    // thread.
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::Strength), 2);
    driver.Frames(1);
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::Strength), 3);

    // A second close reported for the same interstitial grants nothing more.
    close();
    driver.Frames(2);
    EXPECT_EQ(barracks.GetBuildingUpgradeLevel(Upgrade::Strength), 3);
}

TEST_F(AdUpgradeTest, AFactorFromTheTuningFileMakesEveryThirdLevelComeFromAnAdvertisement) {
    const test::TempFolder folder("ad-factor");
    const auto file = folder / "tuning.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the configuration is given its path.
    std::ofstream(file) << R"({"upgrade_building_for_ad_factor": 3})";
    Platform::Install(std::make_unique<LocalRemoteConfig>(file));
    RemoteConfigManager::SetDefaultsParameters();
    RemoteConfigManager::FetchDataAsync();
    driver.Frames(1);
    ASSERT_EQ(RemoteConfigManager::GetUpgradeBuildingForAdFactor(), 3);

    UpgradeableBuilding& barracks = OpenBarracksWithStrengthAt(0);
    std::vector<int> nextLevelsFromAnAdvertisement;
    for (int level = 0; level < 10; ++level) {
        barracks.SetStatLevel(Upgrade::Strength, level);
        Strength().RefreshPanel(barracks, Upgrade::Strength);
        EXPECT_NE(Shown(Strength().BuyUpgradeForAdButton()), Shown(Strength().BuyUpgradeButton()));
        if (Shown(Strength().BuyUpgradeForAdButton()))
            nextLevelsFromAnAdvertisement.push_back(level + 1);
    }
    // Current levels 3, 6 and 9 are the multiples of 3 in the loop, and each leads to the level
    // after it; level 0 is excluded.
    EXPECT_EQ(nextLevelsFromAnAdvertisement, (std::vector<int>{4, 7, 10}));
}

TEST_F(AdUpgradeTest, WithoutTheRemoteFactorEveryLevelIsBought) {
    // Replaces the fixture's factor of 2, under which level 2 would be an advertisement level.
    Platform::Install(std::make_unique<FixedAdFactorConfig>(0));
    OpenBarracksWithStrengthAt(2);
    EXPECT_TRUE(Shown(Strength().BuyUpgradeButton()));
    EXPECT_FALSE(Shown(Strength().BuyUpgradeForAdButton()));
}

}  // namespace
}  // namespace orc::game
