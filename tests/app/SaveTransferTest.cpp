/*
 * Tests moving a save between the preference store and a JSON document, through the same entry
 * points the command line uses. ParseSaveCommand turns words into a command, RunSaveCommand
 * carries it out and returns an exit code, and ReadSaveDocument checks the text of a document. The
 * fixture writes a known save first, and the tests then compare the store's bytes or its snapshot
 * after each command. An import either replaces the whole save, keeping the old one as a backup,
 * or leaves it exactly as it was.
 */
#include "app/headless/SaveTransfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/base/DataFolderLock.h"
#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/StoreBackups.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace orc::app {
namespace {

using orc::test::ReadBytes;
using orc::test::TempFolder;
using orc::test::WriteBytes;

// What a command printed, read back from a temporary file.
class Captured {
public:
    Captured() : file_(std::tmpfile()) {}
    ~Captured() { std::fclose(file_); }
    std::FILE* get() const { return file_; }
    // Returns everything written so far and can be called repeatedly, because it rewinds each
    // time. Reading stops at the end of the file, so the next write is appended after the earlier
    // output.
    std::string Text() const {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        // c is an int because fgetc returns EOF outside the range of a byte; stored in a char, EOF
        // could be confused with the byte 0xFF.
        for (int c; (c = std::fgetc(file_)) != EOF;)
            text += static_cast<char>(c);
        return text;
    }

private:
    std::FILE* file_;
};

class SaveTransferTest : public ::testing::Test {
protected:
    // Covers the value types a save can hold, with two awkward ones: negative infinity, which JSON
    // has no number for, and a string with quotes, braces and a letter outside ASCII. The store is
    // closed on return, so a command can open the file.
    void SetUp() override {
        auto store = PreferenceStore::Open(prefs);
        store->SetString("PlayerPrefsVer", "0.6");
        store->SetInt("CurrentLevel", 2);
        store->SetFloat("GameTime", 12.25f);
        store->SetFloat("Odd", -std::numeric_limits<float>::infinity());
        store->SetString("GameResources", R"({"Gold":{"resourceType":0,"resourceAmount":200}} é)");
        ASSERT_TRUE(store->FlushSync());
    }
    // Runs one command on the fixture's folder and returns its exit code: 0 when it was done, 1
    // when it was refused. Output gathers in out and err over all runs of a test.
    int Run(SaveCommand::Kind kind, const std::filesystem::path& file) {
        SaveCommand command{kind, file, folder.Path().string()};
        return RunSaveCommand(command, out.get(), err.get());
    }

    ScopedLogCapture log;
    TempFolder folder;
    // Both paths are built from folder, which must therefore stay declared before them.
    std::filesystem::path prefs = folder / "prefs.sqlite3";
    std::filesystem::path document = folder / "save.json";
    Captured out, err;
};

TEST_F(SaveTransferTest, AnExportedSaveImportsBackToTheSameKeysAndTypes) {
    ASSERT_EQ(Run(SaveCommand::Kind::Export, document), 0) << err.Text();
    const std::string exported = ReadBytes(document);
    EXPECT_NE(exported.find(R"("key": "CurrentLevel",)"), std::string::npos) << exported;
    // Infinity travels as the text "-inf", while the entry's type still says that it is a float.
    EXPECT_NE(exported.find(R"("value": "-inf")"), std::string::npos) << exported;
    {
        // Empties the save and adds a key the document lacks. The exact comparison below then
        // shows that an import replaces the save and does not merge into it: "Stray" must be gone.
        auto store = PreferenceStore::Open(prefs);
        store->DeleteAll();
        store->SetInt("Stray", 1);
        ASSERT_TRUE(store->FlushSync());
    }
    ASSERT_EQ(Run(SaveCommand::Kind::Import, document), 0) << err.Text();
    auto store = PreferenceStore::Open(prefs);
    // The floats can be compared exactly: 12.25 has an exact binary form, and negative infinity
    // equals itself.
    EXPECT_EQ(
        store->Snapshot(),
        (PrefMap{{"CurrentLevel", 2},
                 {"GameResources", std::string(R"({"Gold":{"resourceType":0,"resourceAmount":200}} é)")},
                 {"GameTime", 12.25f},
                 {"Odd", -std::numeric_limits<float>::infinity()},
                 {"PlayerPrefsVer", std::string("0.6")}}));
    const auto backups = ListStoreBackups(folder / "backups");
    ASSERT_EQ(backups.size(), 1u) << "the save before the import is kept";
    EXPECT_NE(out.Text().find(backups[0].string()), std::string::npos) << out.Text();
}

TEST_F(SaveTransferTest, ABadFileChangesNothingAndSaysWhatIsWrong) {
    // A document and a piece of the message that its first problem must contain.
    struct Case {
        const char* text;
        const char* named;
    };
    // Entries are counted from 0, so "entry 1" is the second in the list. 4294967296 is 2 to the
    // power 32, too large for a 32-bit integer, and 1e300 is far above the largest float, about
    // 3.4e38. Some documents also lack "PlayerPrefsVer"; their entry's own problem must still be
    // reported first.
    const Case cases[] = {
        {"{\"orcwatchSave\":1,\"keys\":[", "not valid JSON"},
        {"[1]", "not an object"},
        {R"({"keys":[]})", "no exported save"},
        {R"({"orcwatchSave":1,"keys":{}})", "\"keys\" is not a list"},
        {R"({"orcwatchSave":1,"keys":[{"key":"PlayerPrefsVer","type":"string","value":"0.6"},
            {"key":"Gold","type":"int","value":"lots"}]})",
         "entry 1 (\"Gold\"): its value \"lots\" is not a whole number"},
        {R"({"orcwatchSave":1,"keys":[{"key":"PlayerPrefsVer","type":"string","value":"0.6"},
            {"key":"A","type":"int","value":4294967296}]})",
         "entry 1 (\"A\"): its value 4294967296 is outside the integer range"},
        {R"({"orcwatchSave":1,"keys":[{"key":"PlayerPrefsVer","type":"string","value":"0.6"},
            {"key":"A","type":"float","value":1e300}]})",
         "outside the float range"},
        {R"({"orcwatchSave":1,"keys":[{"key":"PlayerPrefsVer","type":"string","value":"0.6"},
            {"key":"A","type":"blob","value":"x"}]})",
         "its type \"blob\" is none of"},
        {R"({"orcwatchSave":1,"keys":[{"key":"PlayerPrefsVer","type":"string","value":"0.6"},
            {"key":"PlayerPrefsVer","type":"string","value":"0.6"}]})",
         "the key appears twice"},
        {R"({"orcwatchSave":1,"keys":[{"key":"","type":"int","value":1}]})", "entry 0: has no \"key\" text"},
        {R"({"orcwatchSave":1,"keys":[{"key":"A","type":"int","value":1,"note":2}]})",
         "unknown member \"note\""},
        {R"({"orcwatchSave":1,"keys":[{"key":"A","type":"int","value":1}]})",
         "\"PlayerPrefsVer\" is missing"},
        {R"({"orcwatchSave":1,"keys":[{"key":"PlayerPrefsVer","type":"string","value":"0.5"}]})",
         "\"PlayerPrefsVer\" is \"0.5\""},
    };
    const std::string before = ReadBytes(prefs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SaveDocument read = ReadSaveDocument(c.text, "0.6");
        ASSERT_FALSE(read.problems.empty());
        EXPECT_NE(read.problems.front().find(c.named), std::string::npos) << read.problems.front();
        // One bad entry voids the document: the good entries before it are not handed back either.
        EXPECT_TRUE(read.values.empty());
    }
    // Index 4 is the document whose "Gold" is "lots". A case inserted before it would shift the
    // index and break the message check below.
    WriteBytes(document, cases[4].text);
    EXPECT_EQ(Run(SaveCommand::Kind::Import, document), 1);
    EXPECT_NE(err.Text().find("entry 1 (\"Gold\")"), std::string::npos) << err.Text();
    EXPECT_NE(err.Text().find("the save is unchanged"), std::string::npos) << err.Text();
    EXPECT_EQ(ReadBytes(prefs), before);
    // The document is refused before a backup is made, so the folder does not even exist.
    EXPECT_FALSE(std::filesystem::exists(folder / "backups"));
}

TEST_F(SaveTransferTest, NothingIsExportedOrImportedWhileAGameHoldsTheFolder) {
    std::string error;
    // The lock is held for as long as this pointer lives, which is until the end of the test.
    const auto game = DataFolderLock::Acquire(folder.Path(), error);
    ASSERT_NE(game, nullptr) << error;
    EXPECT_EQ(Run(SaveCommand::Kind::Export, document), 1);
    EXPECT_FALSE(std::filesystem::exists(document));
    // This document is valid, so the lock is the one reason left to refuse the import.
    WriteBytes(document,
               R"({"orcwatchSave":1,"keys":[{"key":"PlayerPrefsVer","type":"string","value":"0.6"}]})");
    const std::string before = ReadBytes(prefs);
    EXPECT_EQ(Run(SaveCommand::Kind::Import, document), 1);
    EXPECT_EQ(ReadBytes(prefs), before);
    EXPECT_NE(err.Text().find("the save is unchanged"), std::string::npos) << err.Text();
}

TEST(SaveCommandLine, IsRecognisedOnlyAsTheFirstWordAndNeedsOneFile) {
    std::string error;
    auto command = ParseSaveCommand({"export-save", "out.json", "--data-dir", "/tmp/x"}, error);
    ASSERT_TRUE(command.has_value()) << error;
    EXPECT_EQ(command->kind, SaveCommand::Kind::Export);
    EXPECT_EQ(command->file, "out.json");
    EXPECT_EQ(command->dataDir, "/tmp/x");
    // The other spelling: the folder joined with an equals sign, and the file after the option.
    command = ParseSaveCommand({"import-save", "--data-dir=/d", "in.json"}, error);
    ASSERT_TRUE(command.has_value()) << error;
    EXPECT_EQ(command->kind, SaveCommand::Kind::Import);
    EXPECT_EQ(command->dataDir, "/d");
    // No command and an empty error means the words are not a save command at all, which differs
    // from a save command that is wrong. The error must still be empty from the successful parses
    // above.
    EXPECT_FALSE(ParseSaveCommand({"--headless", "export-save"}, error).has_value());
    EXPECT_TRUE(error.empty());
    // In turn: no file, two files, an option that does not belong to these commands, and an option
    // without its value.
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"export-save"},
                                               {"import-save", "a", "b"},
                                               {"export-save", "a", "--seconds", "3"},
                                               {"import-save", "a", "--data-dir"}}) {
        // A message left by the previous case would otherwise satisfy the check below.
        error.clear();
        EXPECT_FALSE(ParseSaveCommand(bad, error).has_value());
        EXPECT_FALSE(error.empty()) << bad.size();
    }
}

}  // namespace
}  // namespace orc::app
