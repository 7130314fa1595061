#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace orc {
namespace {

using test::TempFolder;

enum class AfterReady { Hold, KeepRunning };

// Runs `body` in a child process and kills it with SIGKILL as soon as it calls `ready()` (plus
// `delay`), the way the system ends a game it has to get rid of: no destructors, no flush.
// With AfterReady::Hold, ready() never returns, so nothing of the body's runs after it (its
// store's destructor would save). False when the child died before it got there.
bool KillChildWhenReady(const std::function<void(const std::function<void()>& ready)>& body,
                        AfterReady after = AfterReady::Hold,
                        std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        Log::SetStderrEnabled(false);
        try {
            body([fd = pipeEnds[1], after] {
                const char byte = 'r';
                (void)!write(fd, &byte, 1);
                while (after == AfterReady::Hold) {
                    pause();  // wait for the kill
                }
            });
        } catch (...) {
            _exit(3);
        }
        _exit(5);  // the body ended without being killed
    }
    close(pipeEnds[1]);
    pollfd waitFor{pipeEnds[0], POLLIN, 0};
    char byte = 0;
    const bool gotReady = poll(&waitFor, 1, 20000) == 1 && read(pipeEnds[0], &byte, 1) == 1;
    close(pipeEnds[0]);
    if (gotReady) {
        std::this_thread::sleep_for(delay);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return gotReady && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class PrefsDurability : public ::testing::Test {
protected:
    void SetUp() override {
        auto store = PreferenceStore::Open(file_);
        store->SetInt("generation", 1);
        store->SetString("save", "first");
        ASSERT_TRUE(store->FlushSync());
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "prefs.sqlite3";
};

TEST_F(PrefsDurability, KilledBeforeFlushLeavesTheLastFlushedState) {
    ASSERT_TRUE(KillChildWhenReady([&](const auto& ready) {
        auto store = PreferenceStore::Open(file_);
        store->SetInt("generation", 2);
        store->SetString("save", "second");
        store->DeleteAll();
        store->SetInt("extra", 1);
        ready();
    }));
    auto store = PreferenceStore::Open(file_);
    EXPECT_EQ(store->GetInt("generation"), 1);
    EXPECT_EQ(store->GetString("save"), "first");
    EXPECT_FALSE(store->HasKey("extra"));
}

TEST_F(PrefsDurability, KilledRightAfterFlushSyncKeepsTheNewState) {
    ASSERT_TRUE(KillChildWhenReady([&](const auto& ready) {
        auto store = PreferenceStore::Open(file_);
        store->SetInt("generation", 2);
        store->SetString("save", "second");
        store->DeleteKey("missing");
        if (!store->FlushSync()) {
            _exit(4);
        }
        store->SetInt("generation", 3);  // written after the flush, dies with the process
        ready();
    }));
    auto store = PreferenceStore::Open(file_);
    EXPECT_EQ(store->GetInt("generation"), 2);
    EXPECT_EQ(store->GetString("save"), "second");
}

// The child saves every key with a new generation number and flushes in the background, as fast as it
// can, with frequent checkpoints. Wherever the kill lands, the file must hold one whole generation.
TEST_F(PrefsDurability, KilledWhileSavingLeavesOneWholeGeneration) {
    constexpr int kKeys = 30;
    for (int delayMs : {0, 3, 11, 29}) {
        ASSERT_TRUE(KillChildWhenReady(
            [&](const auto& ready) {
                PreferenceStoreOptions options;
                options.checkpointWalPages = 40;
                auto store = PreferenceStore::Open(file_, options);
                for (int generation = 10;; ++generation) {
                    for (int key = 0; key < kKeys; ++key) {
                        store->SetInt("key" + std::to_string(key), generation);
                    }
                    store->SetString("save",
                                     std::string(100 * 1024, static_cast<char>('a' + generation % 26)) +
                                         std::to_string(generation));
                    store->SetInt("generation", generation);
                    store->Flush();
                    if (generation == 20) {
                        store->WaitUntilWritten();
                        ready();
                    }
                }
            },
            AfterReady::KeepRunning, std::chrono::milliseconds(delayMs)));

        auto store = PreferenceStore::Open(file_);
        ASSERT_TRUE(store->OpenReport().message.empty()) << store->OpenReport().message;
        const int generation = store->GetInt("generation");
        EXPECT_GE(generation, 20) << "background flushes reach the disk without a FlushSync";
        for (int key = 0; key < kKeys; ++key) {
            ASSERT_EQ(store->GetInt("key" + std::to_string(key)), generation) << "key" << key;
        }
        EXPECT_EQ(
            store->GetString("save"),
            std::string(100 * 1024, static_cast<char>('a' + generation % 26)) + std::to_string(generation));
    }
}

}  // namespace
}  // namespace orc
