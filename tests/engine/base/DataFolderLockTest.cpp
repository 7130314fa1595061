/*
 * Checks that a data folder has one holder at a time and that a refusal explains itself. The lock
 * lasts as long as the object Acquire returns; a null result comes with its reason in the error
 * string.
 */
#include "engine/base/DataFolderLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace orc {
namespace {

class LockFolder : public ::testing::Test {
protected:
    // Must stay declared before folder_, which is initialized from it.
    test::TempFolder temp_{"lock"};
    std::filesystem::path folder_ = temp_.Path();
};

TEST_F(LockFolder, ASecondHolderIsRefusedWithTheFirstOnesProcessUntilTheFirstLetsGo) {
    std::string error;
    auto first = DataFolderLock::Acquire(folder_, error);
    ASSERT_NE(first, nullptr) << error;
    std::ifstream lockFile(folder_ / DataFolderLock::kFileName);
    std::string pid;
    // Extraction stops at whitespace, so only the leading number of the file is compared.
    lockFile >> pid;
    EXPECT_EQ(pid, std::to_string(getpid()));

    // flock belongs to the open file, so a second open in this process competes like another process.
    auto second = DataFolderLock::Acquire(folder_, error);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(error, "The data folder \"" + folder_.string() + "\" is in use by another Orcwatch (process " +
                         std::to_string(getpid()) +
                         "); close that one first, or give this one another folder with --data-dir");

    // Destroying the holder releases the lock. The error still carries the earlier refusal, so it
    // is cleared before the next attempt.
    first.reset();
    error.clear();
    auto third = DataFolderLock::Acquire(folder_, error);
    EXPECT_NE(third, nullptr) << error;
}

TEST_F(LockFolder, AFolderThatCannotHoldTheLockFileSaysSo) {
    std::string error;
    // The folder is never created, so the lock file has nowhere to go.
    EXPECT_EQ(DataFolderLock::Acquire(folder_ / "missing", error), nullptr);
    EXPECT_NE(error.find("Cannot make the lock file"), std::string::npos) << error;
    EXPECT_NE(error.find("missing/orcwatch.lock"), std::string::npos) << error;
}

}  // namespace
}  // namespace orc
