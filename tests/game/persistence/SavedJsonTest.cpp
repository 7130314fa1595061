/*
 * Checks the shared first step of reading a saved record: parse the text, find the named member
 * and make sure it is the expected list or object. The result has three forms: a body, a damage
 * report, or neither, which stands for a fresh record. Problems found later in single entries are
 * joined by PartlyRead into one report.
 */
#include "game/persistence/SavedJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orc::game {
namespace {

// The player sees these messages in the log when a save is set aside, so each must say what is wrong.
TEST(SavedJsonTest, ATextWithNoUsableBodyIsUnreadableAndSaysWhy) {
    struct Case {
        const char* text;
        SavedJsonKind kind;
        const char* problem;
    };
    // The kind is what the caller expects under "records", so the same member can be right for one
    // kind and wrong for the other. The text itself must be an object in either case.
    const Case cases[] = {
        {"", SavedJsonKind::List, "not valid JSON: "},
        {"{\"records\":", SavedJsonKind::List, "not valid JSON: "},
        {"[1,2]", SavedJsonKind::List, "the text is array, not an object"},
        {"7", SavedJsonKind::Object, "the text is number, not an object"},
        {R"({"records":{"a":1}})", SavedJsonKind::List, "records is object, not a list"},
        {R"({"records":[1]})", SavedJsonKind::Object, "records is array, not an object"},
        {R"({"records":"x"})", SavedJsonKind::Object, "records is string, not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SavedRecordBody read = ReadRecordBody(c.text, "records", c.kind);
        EXPECT_FALSE(read.body);
        ASSERT_TRUE(read.damage);
        EXPECT_EQ(read.damage->extent, RecordDamage::Extent::Unreadable);
        // Finding the text at position 0 makes this a prefix check, which leaves room for the
        // parser's own details after "not valid JSON: ".
        EXPECT_EQ(read.damage->problem.rfind(c.problem, 0), 0u) << read.damage->problem;
    }
}

TEST(SavedJsonTest, AMissingOrNullBodyIsAFreshRecordAndAGoodOneIsHandedBack) {
    for (const char* text : {"{}", R"({"records":null})", R"({"other":[1]})"}) {
        const SavedRecordBody read = ReadRecordBody(text, "records", SavedJsonKind::List);
        EXPECT_FALSE(read.body) << text;
        EXPECT_FALSE(read.damage) << text;
    }
    const SavedRecordBody read =
        ReadRecordBody(R"({"records":{"b":1,"a":null}})", "records", SavedJsonKind::Object);
    ASSERT_TRUE(read.body);
    EXPECT_FALSE(read.damage);
    // Members keep the order of the text, b before a, and a null member stays in the body.
    EXPECT_EQ(read.body->dump(), R"({"b":1,"a":null})");
    // A null member and an absent one look the same to the caller: both give a null pointer.
    EXPECT_EQ(FindSavedMember(*read.body, "a"), nullptr);
    EXPECT_EQ(FindSavedMember(*read.body, "c"), nullptr);
    ASSERT_NE(FindSavedMember(*read.body, "b"), nullptr);
    EXPECT_EQ(*FindSavedMember(*read.body, "b"), 1);
}

TEST(SavedJsonTest, EveryProblemIsNamedInOrderAndNoneMeansNoDamage) {
    EXPECT_FALSE(PartlyRead({}));
    const std::optional<RecordDamage> damage = PartlyRead({"record 0 is string", "record 3 is null"});
    ASSERT_TRUE(damage);
    EXPECT_EQ(damage->extent, RecordDamage::Extent::Partly);
    EXPECT_EQ(damage->problem, "record 0 is string; record 3 is null");
}

}  // namespace
}  // namespace orc::game
