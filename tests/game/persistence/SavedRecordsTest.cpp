/*
 * Checks what happens to stored records that cannot be used as they are. SetAside copies the
 * damaged value to a backup key, logs a warning, and then either removes the record or puts a
 * repaired text in its place. ReadText and the level results loader are checked through the same
 * store and log, so each test can follow a value from its key to its backup. The date-time tests
 * at the end cover the JSON form separately.
 */
#include "game/persistence/SavedRecords.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/persistence/JsonDateTime.h"
#include "game/persistence/SaveLoadManager.h"

namespace orc::game {
namespace {

class SavedRecordsTest : public ::testing::Test {
protected:
    // Declared before the store, so the capture is running before the store is set up and ends
    // after it is gone.
    ScopedLogCapture log;
    ScopedPreferenceStore store;
};

TEST_F(SavedRecordsTest, UnreadableTextIsMovedAsideWithAWarningNamingTheKey) {
    store->SetString("DailyLogin", "{broken");
    // No repaired text is passed, so the key itself must be gone afterwards and only the backup
    // remains.
    EXPECT_EQ(SavedRecords::SetAside("DailyLogin",
                                     {RecordDamage::Extent::Unreadable, "the text is not valid JSON"}),
              "DailyLogin.unreadable");
    EXPECT_FALSE(store->HasKey("DailyLogin"));
    EXPECT_EQ(store->GetString("DailyLogin.unreadable"), "{broken");
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"DailyLogin\" cannot be read (the text is not valid JSON)"), 1);
    EXPECT_TRUE(log->Contains("kept under \"DailyLogin.unreadable\""));
}

TEST_F(SavedRecordsTest, PartlyDamagedTextIsReplacedByTheRepairedOne) {
    store->SetString("GameResources", R"({"Gold":{"resourceType":0,"resourceAmount":"x"}})");
    // The third argument is the repaired text that takes over the key, while the damaged original
    // goes to the backup.
    SavedRecords::SetAside("GameResources", {RecordDamage::Extent::Partly, "entry \"Gold\" is damaged"},
                           "{}");
    EXPECT_EQ(store->GetString("GameResources"), "{}");
    EXPECT_EQ(store->GetString("GameResources.unreadable"),
              R"({"Gold":{"resourceType":0,"resourceAmount":"x"}})");
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"GameResources\" is partly damaged"), 1);
}

TEST_F(SavedRecordsTest, AnEarlierBackupIsNeverOverwritten) {
    store->SetString("Inventory", "first");
    SavedRecords::SetAside("Inventory", {});
    store->SetString("Inventory", "first");  // the same damage again is kept once
    SavedRecords::SetAside("Inventory", {});
    store->SetString("Inventory", "second");
    // The first backup name already holds "first", a different text, so "second" moves on to the
    // next number. The repeated "first" above used no number, which is why this is 2 and not 3.
    EXPECT_EQ(SavedRecords::SetAside("Inventory", {}), "Inventory.unreadable.2");
    EXPECT_EQ(store->GetString("Inventory.unreadable"), "first");
    EXPECT_EQ(store->GetString("Inventory.unreadable.2"), "second");
    EXPECT_FALSE(store->HasKey("Inventory.unreadable.3"));
}

TEST_F(SavedRecordsTest, ReadTextTellsMissingFromStoredAndMovesNumbersAside) {
    EXPECT_FALSE(SavedRecords::ReadText("AdBonus").has_value());
    store->SetString("AdBonus", "");
    // An empty text is a stored value and must not be taken for a missing key.
    EXPECT_EQ(SavedRecords::ReadText("AdBonus"), "");
    store->SetInt("AdBonus", 7);
    EXPECT_FALSE(SavedRecords::ReadText("AdBonus").has_value());
    EXPECT_FALSE(store->HasKey("AdBonus"));
    // The backup keeps the number as a number, so it can still be read back with its own type.
    EXPECT_EQ(store->GetInt("AdBonus.unreadable"), 7);
    store->SetFloat("XpTrackerData", 2.5f);
    EXPECT_FALSE(SavedRecords::ReadText("XpTrackerData").has_value());
    EXPECT_EQ(store->GetFloat("XpTrackerData.unreadable"), 2.5f);
    EXPECT_EQ(log->Count(LogLevel::Warning, "holds a number, not a text"), 2);
}

TEST_F(SavedRecordsTest, LevelResultsLoadFreshMendedOrAsSaved) {
    EXPECT_EQ(SaveLoadManager::GetLevelsResultsData(), LevelsResultsData());
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);

    const char* saved = R"({"levelsData":{"Normal":{"1":3},"Epic":{},"Heroic":{}}})";
    store->SetString("LevelsResultsData", saved);
    EXPECT_EQ(SaveLoadManager::GetLevelsResultsData().ToJson(), saved);
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);

    // Level 2 has a text where its stars should be, so it is dropped and level 1 keeps its 3
    // stars. The mended record therefore equals the earlier saved text.
    store->SetString("LevelsResultsData", R"({"levelsData":{"Normal":{"1":3,"2":"x"}}})");
    EXPECT_EQ(SaveLoadManager::GetLevelsResultsData().ToJson(), saved);
    EXPECT_EQ(store->GetString("LevelsResultsData"), saved);  // mended at once, so read cleanly next time
    EXPECT_EQ(store->GetString("LevelsResultsData.unreadable"),
              R"({"levelsData":{"Normal":{"1":3,"2":"x"}}})");

    store->SetString("LevelsResultsData", "nonsense");
    EXPECT_EQ(SaveLoadManager::GetLevelsResultsData(), LevelsResultsData());
    EXPECT_FALSE(store->HasKey("LevelsResultsData"));
    // The mended record above already took the first backup name, so this text gets the second.
    EXPECT_EQ(store->GetString("LevelsResultsData.unreadable.2"), "nonsense");
    // The log covers the whole test: one warning for the mended record and one for the unreadable
    // one, with none from the clean loads.
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"LevelsResultsData\""), 2);
}

TEST(JsonDateTimeTest, WritesAndReadsTheSavedForm) {
    // The last number is the offset in minutes, so 120 is written as +02:00, and 1234567 fills the
    // seven digits after the seconds.
    const auto local = DateTime::FromParts({2024, 3, 5, 7, 8, 9, 1234567, DateTime::Kind::Local, 120});
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(JsonDateTime::Write(*local), "\"2024-03-05T07:08:09.1234567+02:00\"");
    EXPECT_EQ(JsonDateTime::Write(DateTime::MinValue()), "\"0001-01-01T00:00:00\"");
    EXPECT_EQ(JsonDateTime::Read("\"2024-03-05T07:08:09.1234567+02:00\""), local);
    EXPECT_EQ(JsonDateTime::Read("\"0001-01-01T00:00:00\""), DateTime::MinValue());
    const DateTime now = DateTime::Now();
    // The current time must survive the round trip exactly, so the text may not lose any fraction
    // of a second that the clock supplies.
    EXPECT_EQ(JsonDateTime::Read(JsonDateTime::Write(now)), now);

    const struct {
        const char* text;
        // Each text fails one stage later than the one before: without quotes it is not JSON, 42
        // is JSON but not a text, and "yesterday" is a text but not a date.
        const char* problem;
    } bad[] = {
        {"2024-03-05T07:08:09+02:00", "not valid JSON"},
        {"42", "not a JSON text"},
        {"\"yesterday\"", "date-time is not valid"},
    };
    for (const auto& c : bad) {
        std::string error;
        EXPECT_FALSE(JsonDateTime::Read(c.text, &error).has_value()) << c.text;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace orc::game
