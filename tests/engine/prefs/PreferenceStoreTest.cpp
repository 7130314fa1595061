/*
 * Exercises the preference store through its public calls: typed values go in and are checked in
 * memory, after a reopen, and in the SQLite file through a second, raw connection. The fixture
 * gives each test its own file, and its open helper expects the store to be backed by that file.
 * Tests that reopen keep the first store in an inner block, because its destructor finishes the
 * pending writes. The last test covers the shared instance behind Prefs() and the order in which
 * stores must be handed back.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace orc {
namespace {

using test::RawDatabase;
using test::TempFolder;

class PreferenceStoreFile : public ::testing::Test {
protected:
    // Uses EXPECT because googletest's ASSERT macros only work in functions that return void. A
    // failed open is therefore recorded, and the test still runs on.
    std::unique_ptr<PreferenceStore> OpenStore(const PreferenceStoreOptions& options = {}) {
        auto store = PreferenceStore::Open(file_, options);
        EXPECT_TRUE(store->OpenReport().persistent) << store->OpenReport().message;
        return store;
    }

    // Must stay above `file_`: members are initialised in declaration order, and the path is built
    // from this folder.
    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "prefs.sqlite3";
};

// The nul is added as a separate char because a std::string built from a literal stops at the
// first nul. A store that treated text as C strings would lose the "end" part.
const std::string kText = std::string("line\nwith \"quotes\", \xC3\xA9 and a nul: ") + '\0' + "end";

// Paired with ExpectEveryKind, which checks these exact keys and values, so change both together.
void WriteEveryKind(PreferenceStore& store) {
    store.SetInt("min", INT_MIN);
    store.SetInt("max", INT_MAX);
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("negativeZero", -0.0f);
    store.SetFloat("infinity", -std::numeric_limits<float>::infinity());
    store.SetString("text", kText);
    store.SetString("empty", "");
    // One key, one value of one type: the last write decides.
    store.SetInt("changes", 5);
    store.SetString("changes", "five");
    // The opposite direction to "changes": here a float gives way to an int.
    store.SetFloat("becomesInt", 2.5f);
    store.SetInt("becomesInt", 3);
}

void ExpectEveryKind(const PreferenceStore& store) {
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);
    // Exact equality is right: a float widened to SQLite's 64-bit real and narrowed again is the
    // same float.
    EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
    // -0.0f == 0.0f is true, so only the sign bit tells them apart. The default of 1.0f has that
    // bit clear, so a missing key fails too.
    EXPECT_TRUE(std::signbit(store.GetFloat("negativeZero", 1.0f)));
    EXPECT_EQ(store.GetFloat("infinity"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetString("text"), kText);
    // An empty text is a stored value, not a missing key: HasKey is true and the default is not
    // used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "default"), "");

    EXPECT_EQ(store.GetString("changes"), "five");
    EXPECT_EQ(store.GetInt("changes", -1), -1) << "a key read as another type yields the default";
    EXPECT_EQ(store.GetInt("becomesInt"), 3);
    // The stored int 3 is not converted to 3.0f, and the overwritten 2.5f is gone, so the default
    // comes back.
    EXPECT_EQ(store.GetFloat("becomesInt", 9.0f), 9.0f);
    EXPECT_EQ(store.GetString("becomesInt", "d"), "d");

    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetInt("missing", 42), 42);
}

TEST(PreferenceStore, InMemoryStoreKeepsEveryKindAndReplacesTypes) {
    auto store = PreferenceStore::InMemory();
    WriteEveryKind(*store);
    ExpectEveryKind(*store);
    store->DeleteKey("text");
    EXPECT_FALSE(store->HasKey("text"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("max"));
    // With no file by design, a flush counts as success. A store that fell back to memory because
    // its file was unusable returns false instead.
    EXPECT_TRUE(store->FlushSync());
}

TEST_F(PreferenceStoreFile, EveryKindSurvivesFlushAndReopen) {
    {
        auto store = OpenStore();
        WriteEveryKind(*store);
        ExpectEveryKind(*store);  // visible before any flush
        ASSERT_TRUE(store->FlushSync());
    }
    auto reopened = OpenStore();
    ExpectEveryKind(*reopened);
}

TEST_F(PreferenceStoreFile, FileIsReadableWithPlainSqlite) {
    {
        auto store = OpenStore();
        store->SetInt("CurrentLevel", 2);
        store->SetFloat("GameTime", 12.5f);
        store->SetString("Inventory", "{\"items\":[]}");
        store->SetInt("Replaced", 1);
        store->SetString("Replaced", "now text");
    }
    // Opened only after the block above has closed the store, whose destructor saved the rows
    // without a flush call.
    RawDatabase raw(file_);
    // SQLite keeps the text of the CREATE statement, so even different spacing in the schema fails
    // here.
    EXPECT_EQ(raw.Rows("SELECT sql FROM sqlite_schema WHERE name = 'prefs'"),
              std::vector<std::string>{
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value NOT NULL)"});
    // WAL mode is recorded in the file itself, so a new connection reports it.
    EXPECT_EQ(raw.Rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    // The value column has no declared type, so SQLite converts nothing on insert, and typeof
    // shows the storage class the store really used.
    EXPECT_EQ(
        raw.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"),
        (std::vector<std::string>{"CurrentLevel|int|integer|2", "GameTime|float|real|12.5",
                                  "Inventory|string|text|{\"items\":[]}", "Replaced|string|text|now text"}));
}

// The periodic save hands every record to the store each time; only what differs from the stored
// value may reach the file. The rows are edited behind the store's back to see which ones it writes.
TEST_F(PreferenceStoreFile, OnlyValuesThatDifferFromTheStoredOnesAreWritten) {
    auto store = OpenStore();
    const std::string inventory(60'000, 'i');
    store->SetString("Inventory", inventory);
    store->SetString("Wallet", "{\"Gold\":1}");
    store->SetInt("Level", 2);
    store->SetFloat("GameTime", 1.5f);
    ASSERT_TRUE(store->FlushSync());
    RawDatabase raw(file_);
    // Marks every row: one that still reads 'edited' after a later flush was not written by the
    // store.
    raw.Exec("UPDATE prefs SET value = 'edited'");

    // The store compares with its own record of the value, not with the row. Against the file, all
    // four would differ from 'edited' and be written.
    store->SetString("Inventory", inventory);
    store->SetString("Wallet", "{\"Gold\":2}");
    store->SetInt("Level", 2);
    store->SetFloat("GameTime", 2.0f);
    ASSERT_TRUE(store->FlushSync());
    EXPECT_EQ(raw.Rows("SELECT key, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"GameTime|2.0", "Inventory|edited", "Level|edited",
                                        "Wallet|{\"Gold\":2}"}));

    // A text that differs only in its last character is a different text.
    store->SetString("Inventory", inventory.substr(0, inventory.size() - 1) + "j");
    // Written again as another type, a key is a new value even when the text reads the same.
    store->SetString("Level", "2");
    ASSERT_TRUE(store->FlushSync());
    // Only the last character is selected, which keeps the 60,000-character text out of the
    // result. The float 2.0 reads as "2.0" and so gives 0.
    EXPECT_EQ(raw.Rows("SELECT key, type, substr(value, -1) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"GameTime|float|0", "Inventory|string|j", "Level|string|2",
                                        "Wallet|string|}"}));
}

TEST_F(PreferenceStoreFile, ClosingWithoutFlushStillSaves) {
    {
        auto store = OpenStore();
        store->SetInt("flushed", 1);
        // Flush hands over the changes without waiting for them to be written. The two writes
        // below come after it, so only the destructor can save them.
        store->Flush();
        store->SetInt("neverFlushed", 2);
        store->SetString("flushed", "changed after the flush");
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetString("flushed"), "changed after the flush");
    EXPECT_EQ(reopened->GetInt("neverFlushed"), 2);
}

TEST_F(PreferenceStoreFile, ManyQuickFlushesCommitInOrder) {
    {
        auto store = OpenStore();
        // Batches queue up faster than they need to be written, so their order matters. "key100"
        // is set at 100, deleted at 150 and set again at 200; applying the delete last would lose
        // it.
        for (int i = 0; i < 300; ++i) {
            store->SetInt("counter", i);
            store->SetString("key" + std::to_string(i), std::string(static_cast<std::size_t>(i), 'x'));
            if (i == 150) {
                store->DeleteKey("key100");
            }
            if (i == 200) {
                store->SetInt("key100", 100);  // a deleted key written again
            }
            store->Flush();
        }
        // Needed because Flush returns early: without this wait the raw connection could read an
        // older counter.
        ASSERT_TRUE(store->WaitUntilWritten());
        RawDatabase raw(file_);  // the writer has committed everything without any FlushSync
        EXPECT_EQ(raw.Rows("SELECT value FROM prefs WHERE key = 'counter'"), std::vector<std::string>{"299"});
    }
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("counter"), 299);
    EXPECT_EQ(reopened->GetString("key299"), std::string(299, 'x'));
    EXPECT_EQ(reopened->GetString("key7"), std::string(7, 'x'));
    EXPECT_EQ(reopened->GetInt("key100"), 100);
}

TEST_F(PreferenceStoreFile, DeleteAllThenFlushEmptiesTheFile) {
    {
        auto store = OpenStore();
        store->SetInt("a", 1);
        store->SetString("b", "two");
        ASSERT_TRUE(store->FlushSync());
        store->DeleteAll();
        store->Flush();
    }
    EXPECT_TRUE(RawDatabase(file_).Rows("SELECT key FROM prefs").empty());
    {
        auto store = OpenStore();
        EXPECT_FALSE(store->HasKey("a"));
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        ASSERT_TRUE(store->FlushSync());
        // Keys written after the wipe, in the same flush, are kept; the rest go.
        store->SetInt("before", 1);
        // Drops the committed "a" and "b" as well as "before", which has not reached the file yet.
        store->DeleteAll();
        store->SetInt("after", 3);
    }
    EXPECT_EQ(RawDatabase(file_).Rows("SELECT key, value FROM prefs"), std::vector<std::string>{"after|3"});
}

TEST_F(PreferenceStoreFile, NotANumberIsRefusedAndTheOldValueKept) {
    ScopedLogCapture log;
    {
        auto store = OpenStore();
        store->SetFloat("GameTime", 4.0f);
        // SQLite turns a bound NaN into NULL, which the NOT NULL value column rejects. It has to
        // be refused here, before it can fail a whole batch.
        store->SetFloat("GameTime", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(store->GetFloat("GameTime"), 4.0f);
        EXPECT_TRUE(store->FlushSync()) << "a refused value must not block the save";
    }
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"GameTime\""), 1);
    EXPECT_EQ(OpenStore()->GetFloat("GameTime"), 4.0f);
}

TEST_F(PreferenceStoreFile, WriterCheckpointsSoTheLogStaysSmall) {
    PreferenceStoreOptions options;
    options.checkpointWalPages = 64;  // 256 KB
    std::uintmax_t largestLog = 0;
    const std::filesystem::path log = file_.string() + "-wal";
    {
        auto store = OpenStore(options);
        for (int i = 0; i < 40; ++i) {
            // The letter changes each round because an unchanged value would not be written, and
            // the log would not grow.
            store->SetString("save", std::string(100 * 1024, static_cast<char>('a' + i % 26)));
            store->SetInt("round", i);
            ASSERT_TRUE(store->FlushSync());
            // Measured while the store is open, since SQLite normally deletes the log when the
            // last connection closes.
            largestLog = std::max(largestLog, std::filesystem::file_size(log));
        }
    }
    // 40 commits of 100 KB would leave a 4 MB log without checkpoints.
    EXPECT_LT(largestLog, 1024u * 1024u);
    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("round"), 39);
    EXPECT_EQ(reopened->GetString("save"), std::string(100 * 1024, static_cast<char>('a' + 39 % 26)));
}

TEST(PreferenceStoreInstall, ScopedStoreIsReachedThroughPrefsAndRestoresThePrevious) {
    ScopedPreferenceStore outer;
    EXPECT_EQ(&Prefs(), &*outer);
    Prefs().SetInt("a", 1);
    {
        // The inner store starts empty and hides the outer one. Its "a" = 2 must not show in the
        // outer store, which still holds 1 afterwards.
        ScopedPreferenceStore inner;
        EXPECT_EQ(&Prefs(), &*inner);
        EXPECT_FALSE(Prefs().HasKey("a"));
        Prefs().SetInt("a", 2);
    }
    EXPECT_EQ(&Prefs(), &*outer);
    EXPECT_EQ(Prefs().GetInt("a"), 1);

    auto replacement = PreferenceStore::InMemory();
    // Taken before the move, which leaves `replacement` empty.
    PreferenceStore* replacementAddress = replacement.get();
    // Install returns ownership of the store it displaces. Dropping the result would destroy the
    // store that `outer` still refers to.
    auto previous = PreferenceStore::Install(std::move(replacement));
    EXPECT_EQ(previous.get(), &*outer);
    EXPECT_EQ(&Prefs(), replacementAddress);
    PreferenceStore::Install(std::move(previous));  // hand it back before `outer` restores its predecessor
}

}  // namespace
}  // namespace orc
