/*
 * Checks the wrapper that writes preferences and remembers which keys it wrote, so that they can
 * be listed for the log. The remembered keys are kept apart from the stored values: a listing
 * takes its keys from the wrapper and looks up each value in the store at that moment. The last
 * test fixes the exact spelling of the built save keys.
 */
#include "game/persistence/PlayerPrefsWrapper.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/SaveKey.h"

namespace orc::game {
namespace {

class PlayerPrefsWrapperTest : public ::testing::Test {
protected:
    // The remembered keys outlast a single test, so they are cleared on both sides to keep one
    // test's keys out of another's listing.
    void SetUp() override { PlayerPrefsWrapper::ForgetActiveKeys(); }
    void TearDown() override { PlayerPrefsWrapper::ForgetActiveKeys(); }
    ScopedPreferenceStore store;
};

TEST_F(PlayerPrefsWrapperTest, ListsEachKeyOnceWithItsLatestValueIntsThenTextsThenFloats) {
    PlayerPrefsWrapper::SetFloat("GameTime", 12.5f);
    PlayerPrefsWrapper::SetString("QuitDate", "\"0001-01-01T00:00:00\"");
    PlayerPrefsWrapper::SetInt("CurrentLevel", 1);
    PlayerPrefsWrapper::SetInt("BetaPanelShown", 1);
    // A second write to a key changes its value but neither repeats it nor moves it behind
    // BetaPanelShown.
    PlayerPrefsWrapper::SetInt("CurrentLevel", 4);
    // Written behind the wrapper's back: not listed, but the listing shows the stored value.
    store->SetInt("FirstLoad", 1);
    store->SetFloat("GameTime", 0.1f);

    EXPECT_EQ(store->GetInt("CurrentLevel"), 4);
    ScopedLogCapture log;
    PlayerPrefsWrapper::LogAllActiveKeys();
    EXPECT_TRUE(
        log->Contains("CurrentLevel : 4\nBetaPanelShown : 1\nQuitDate : \"0001-01-01T00:00:00\"\n"
                      "GameTime : 0.1\n"));
    EXPECT_EQ(PlayerPrefsWrapper::ActiveIntKeys(),
              (std::vector<std::string>{"CurrentLevel", "BetaPanelShown"}));
}

TEST_F(PlayerPrefsWrapperTest, DeletedKeysAreListedWithTheirDefaults) {
    PlayerPrefsWrapper::SetInt("ActiveLevel", 1);
    PlayerPrefsWrapper::SetString("Inventory", "{}");
    // This empties the store but not the wrapper's list, so both keys are still described, with 0
    // and an empty text.
    store->DeleteAll();
    EXPECT_EQ(PlayerPrefsWrapper::DescribeAllActiveKeys(), "ActiveLevel : 0\nInventory : \n");
}

TEST(SaveKeyTest, BuildsPerLevelAndPerSlotKeys) {
    EXPECT_EQ(SaveKey::LEVEL_STARTUP_DONE(3), "Level3StartupDone");
    EXPECT_EQ(SaveKey::BUILDING_DATA_LEVEL(2), "BuildingDataLevel2");
    EXPECT_EQ(SaveKey::SLOT_TYPE(17), "Slot17Type");
    EXPECT_EQ(SaveKey::IS_LEVEL_ACTIVE, "ActiveLevel");
}

}  // namespace
}  // namespace orc::game
