/*
 * Pins the saved form of the star record, which holds stars by level id under each difficulty, by
 * reading JSON texts and comparing what ToJson writes back. Reading returns two things together: a
 * record filled as far as the text allowed, and an optional damage report with its extent and
 * problem. Whole texts are compared, so the order of difficulties and of level ids is part of the
 * format that these tests hold fixed.
 */
#include "game/persistence/LevelsResultsData.h"

#include <gtest/gtest.h>

namespace orc::game {
namespace {

using Difficulty = Enums::LevelDifficulty;

TEST(LevelsResultsDataTest, FreshRecordWritesTheThreeDifficultiesEmpty) {
    EXPECT_EQ(LevelsResultsData().ToJson(), R"({"levelsData":{"Normal":{},"Epic":{},"Heroic":{}}})");
}

TEST(LevelsResultsDataTest, EarlierSaveReadsAndWritesBackByteForByte) {
    // Level ids stay in the order they were first won, not in numeric order.
    const char* saved = R"({"levelsData":{"Normal":{"2":3,"1":2,"10":1},"Epic":{"1":4},"Heroic":{}}})";
    const auto read = LevelsResultsData::FromJson(saved);
    EXPECT_FALSE(read.damage.has_value());
    EXPECT_EQ(read.record.GetStars(Difficulty::Normal, 10), 1);
    EXPECT_EQ(read.record.GetStars(Difficulty::Epic, 1), 4);
    EXPECT_EQ(read.record.ToJson(), saved);
}

TEST(LevelsResultsDataTest, ReadingFillsTheFreshRecordInPlace) {
    // Only Normal saved, and out of order: the other difficulties stay empty and in their places.
    const auto read = LevelsResultsData::FromJson(R"({"levelsData":{"Heroic":{"3":5},"Normal":{"1":3}}})");
    EXPECT_FALSE(read.damage.has_value());
    EXPECT_EQ(read.record.ToJson(), R"({"levelsData":{"Normal":{"1":3},"Epic":{},"Heroic":{"3":5}}})");

    // An absent or null part, whether the whole body or one difficulty, counts as nothing won yet
    // and must not be reported as damage.
    for (const char* text : {R"({})", R"({"levelsData":null})", R"({"levelsData":{"Epic":null}})"}) {
        SCOPED_TRACE(text);
        const auto fresh = LevelsResultsData::FromJson(text);
        EXPECT_FALSE(fresh.damage.has_value());
        EXPECT_EQ(fresh.record, LevelsResultsData());
    }
}

TEST(LevelsResultsDataTest, SettingStarsAgainReplacesThemWhereTheyStand) {
    LevelsResultsData data;
    data.SetStars(Difficulty::Normal, 2, 3);
    data.SetStars(Difficulty::Normal, 1, 2);
    // Level 2 drops from 3 stars to 1, so the last call wins even when it is lower, and the id
    // keeps its place ahead of level 1.
    data.SetStars(Difficulty::Normal, 2, 1);
    EXPECT_EQ(data.ToJson(), R"({"levelsData":{"Normal":{"2":1,"1":2},"Epic":{},"Heroic":{}}})");
}

TEST(LevelsResultsDataTest, DamagedTextsKeepWhatCanBeRead) {
    struct Case {
        const char* text;
        RecordDamage::Extent extent;
        const char* problemPart;
        const char* kept;  // the record read, as saved
    };
    const char* fresh = R"({"levelsData":{"Normal":{},"Epic":{},"Heroic":{}}})";
    // An Unreadable text gives back the fresh record, while a Partly damaged one loses just its
    // bad entries: of "x":3 and "2":2, level 2 keeps its 2 stars. The number 99999999999 is valid
    // JSON but does not fit in 32 bits, and it must be reported instead of being cut down to some
    // other count.
    const Case cases[] = {
        {"{\"levelsData\":{\"Normal\":{\"1\":3}", RecordDamage::Extent::Unreadable, "not valid JSON", fresh},
        {"", RecordDamage::Extent::Unreadable, "not valid JSON", fresh},
        {"[1,2]", RecordDamage::Extent::Unreadable, "not a JSON object", fresh},
        {R"({"levelsData":[]})", RecordDamage::Extent::Unreadable, "\"levelsData\" is not an object", fresh},
        {R"({"levelsData":{"Normal":{"1":3},"Mythic":{"1":2}}})", RecordDamage::Extent::Partly,
         "\"Mythic\" is not a difficulty", R"({"levelsData":{"Normal":{"1":3},"Epic":{},"Heroic":{}}})"},
        {R"({"levelsData":{"Normal":{"x":3,"2":2}}})", RecordDamage::Extent::Partly,
         "\"x\" is not a level id", R"({"levelsData":{"Normal":{"2":2},"Epic":{},"Heroic":{}}})"},
        {R"({"levelsData":{"Epic":{"1":"three","2":4}}})", RecordDamage::Extent::Partly, "level 1 has stars",
         R"({"levelsData":{"Normal":{},"Epic":{"2":4},"Heroic":{}}})"},
        {R"({"levelsData":{"Epic":{"1":99999999999}}})", RecordDamage::Extent::Partly, "level 1 has stars",
         fresh},
        {R"({"levelsData":{"Heroic":7}})", RecordDamage::Extent::Partly, "Heroic is not an object", fresh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto read = LevelsResultsData::FromJson(c.text);
        // The checks below dereference damage, so a missing report has to end the test here.
        ASSERT_TRUE(read.damage.has_value());
        EXPECT_EQ(read.damage->extent, c.extent);
        EXPECT_NE(read.damage->problem.find(c.problemPart), std::string::npos) << read.damage->problem;
        EXPECT_EQ(read.record.ToJson(), c.kept);
    }
}

}  // namespace
}  // namespace orc::game
