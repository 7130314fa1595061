#pragma once

#include <memory>
#include <utility>

#include "engine/platform/PlatformServices.h"
#include "engine/platform/ScriptedAds.h"
#include "game/core/DateTime.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "tests/game/core/GameSceneTestSupport.h"
#include "tests/game/ui/UiTestSupport.h"

namespace orc::game::testing {

// The real game scene with the shipped data and a level run under way, with no intro flight and
// no shell prompts in the way; time comes from `now`, which the test sets, and rewarded
// advertisements from `sdk`, which the test plays.
class ShippedGameSceneTest : public GameSceneTest {
protected:
    explicit ShippedGameSceneTest(DateTime start) : now(std::move(start)) {}

    void SetUp() override {
        GameSceneTest::SetUp();
        ResetWindowSingletons();
        DateTime::SetClock([this] { return now; });
        auto ads = std::make_unique<ScriptedAdvertisementSdk>();
        sdk = ads.get();
        Platform::Install(std::move(ads));
        ASSERT_FALSE(GameResourcesDatabase::LoadAndInstall(DefaultDataDirectory()).has_value());
        WriteRunKeys();
        SkipShellPrompts();
        store->SetInt("Level1StartupDone", 1);
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        GameResourcesDatabase::Uninstall();
        ResetWindowSingletons();
        DateTime::SetClock(nullptr);
    }

    void EnterGameScene() {
        world.scenes().LoadScene(Scenes::Game);
        driver.Frames(2);
        ASSERT_NE(Hub(), nullptr);
    }

    DateTime now;
    ScriptedAdvertisementSdk* sdk = nullptr;
};

}  // namespace orc::game::testing
