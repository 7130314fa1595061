/*
 * Checks how the program finds its files from the path of its own executable. Candidates turns
 * that path into an ordered list of folders; Locate takes the first one that holds a "data"
 * folder, or fills the error text when none does. The tests build small folder trees under a
 * temporary root.
 */
#include "app/headless/GameFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace orc::app {
namespace {

namespace fs = std::filesystem;

class GameFilesFolder : public ::testing::Test {
protected:
    test::TempFolder temp_{"files"};
    // Initialised from temp_, so it must stay declared after it.
    fs::path root_ = temp_.Path();
};

TEST_F(GameFilesFolder, AnInstalledProgramFindsItsShareFolderWhereverThePrefixWasMoved) {
    const fs::path prefix = root_ / "moved" / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "orcwatch" / "data");
    const auto candidates = GameFiles::Candidates(prefix / "bin" / "orcwatch");
    ASSERT_GE(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], prefix / "bin");
    EXPECT_EQ(candidates[1], prefix / "share" / "orcwatch");

    std::string error;
    // bin holds no data folder here, so the search has to move on to the second candidate.
    const GameFiles files = GameFiles::Locate(candidates, error);
    ASSERT_TRUE(files.Found()) << error;
    EXPECT_EQ(files.Data(), prefix / "share" / "orcwatch" / "data");
    // No sounds folder was created: the path is expected even though nothing exists there.
    EXPECT_EQ(files.Sounds(), prefix / "share" / "orcwatch" / "sounds");
}

TEST_F(GameFilesFolder, ABuildTreeUsesTheFilesBesideTheProgramFirst) {
    // An installed copy next door must not shadow the files of the build being run.
    fs::create_directories(root_ / "build" / "data");
    fs::create_directories(root_ / "share" / "orcwatch" / "data");
    std::string error;
    EXPECT_EQ(GameFiles::Locate(GameFiles::Candidates(root_ / "build" / "orcwatch"), error).root,
              root_ / "build");
}

TEST_F(GameFilesFolder, NoDataAnywhereNamesEveryFolderLookedAt) {
    std::string error;
    const GameFiles files = GameFiles::Locate({root_ / "a", root_ / "b"}, error);
    EXPECT_FALSE(files.Found());
    EXPECT_NE(error.find("\"" + (root_ / "a" / "data").string() + "\", \"" + (root_ / "b" / "data").string() +
                         "\""),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace orc::app
