/*
 * Checks how the data folder and the log file are chosen, and what is then made on disk. The
 * choice is tested with Resolve on hand-built environments, so a row of the case table can state
 * flag, variables and expected paths as plain text. FromProcess is tested apart, against the real
 * variables of the process, which are put back afterwards. Prepare runs inside temporary folders,
 * where the permissions of the new folders and the wording of a failure are checked.
 */
#include "engine/base/DataDirectory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "tests/support/TempFolder.h"

namespace orc {
namespace {

using test::TempFolder;

// The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits: a
// folder with mode 040700 gives 0700, which the tests can compare directly.
mode_t Mode(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

struct PrecedenceCase {
    const char* name;
    const char* flag;
    // Filled by position: Orcwatch's own variable, XDG data, XDG state, then home. An empty string
    // stands for a variable that gives nothing.
    DataEnvironment environment;
    const char* dataDir;
    const char* logFile;
    // True when the flag or Orcwatch's own variable decided the folder, false when it was derived
    // from the XDG variables or home.
    bool chosenExplicitly;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrecedenceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PrecedenceCase& c, std::ostream* out) {
    *out << c.name;
}

class DataDirectoryPrecedence : public ::testing::TestWithParam<PrecedenceCase> {};

TEST_P(DataDirectoryPrecedence, PicksTheFirstGivenLocation) {
    const PrecedenceCase& c = GetParam();
    const DataPaths paths = DataDirectory::Resolve(c.flag, c.environment);
    ASSERT_TRUE(paths.Ok()) << paths.error;
    EXPECT_EQ(paths.dataDir, std::filesystem::path(c.dataDir));
    EXPECT_EQ(paths.logFile, std::filesystem::path(c.logFile));
    EXPECT_EQ(paths.chosenExplicitly, c.chosenExplicitly);
}

// Each source has a different path, so the resolved folder shows which one won.
const DataEnvironment kEverything{"/env/data", "/xdg/data", "/xdg/state", "/home/ann"};

// An explicit folder holds the log itself, while the XDG and home fallbacks add an orcwatch folder
// and put the log under the state location. With XDG data but neither state nor home, the log
// falls back to the data folder. Relative paths are treated by source: "data" from XDG is passed
// over in favour of home, but "saves" from the flag is kept as given.
INSTANTIATE_TEST_SUITE_P(Cases, DataDirectoryPrecedence,
                         ::testing::Values(PrecedenceCase{"FlagFirst", "/flag/dir", kEverything, "/flag/dir",
                                                          "/flag/dir/orcwatch.log", true},
                                           PrecedenceCase{"EnvironmentNext", "", kEverything, "/env/data",
                                                          "/env/data/orcwatch.log", true},
                                           PrecedenceCase{"XdgFolders",
                                                          "",
                                                          {"", "/xdg/data", "/xdg/state", "/home/ann"},
                                                          "/xdg/data/orcwatch",
                                                          "/xdg/state/orcwatch/orcwatch.log",
                                                          false},
                                           PrecedenceCase{"HomeLast",
                                                          "",
                                                          {"", "", "", "/home/ann"},
                                                          "/home/ann/.local/share/orcwatch",
                                                          "/home/ann/.local/state/orcwatch/orcwatch.log",
                                                          false},
                                           PrecedenceCase{"RelativeXdgIgnored",
                                                          "",
                                                          {"", "data", "state", "/home/ann"},
                                                          "/home/ann/.local/share/orcwatch",
                                                          "/home/ann/.local/state/orcwatch/orcwatch.log",
                                                          false},
                                           PrecedenceCase{"XdgDataWithoutHome",
                                                          "",
                                                          {"", "/xdg/data", "", ""},
                                                          "/xdg/data/orcwatch",
                                                          "/xdg/data/orcwatch/orcwatch.log",
                                                          false},
                                           PrecedenceCase{"RelativeFlagKept", "saves", kEverything, "saves",
                                                          "saves/orcwatch.log", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With every source empty the error has to name both remedies, the flag and the HOME variable.
TEST(DataDirectory, NothingToGoOnIsAClearError) {
    const DataPaths paths = DataDirectory::Resolve("", DataEnvironment{});
    EXPECT_FALSE(paths.Ok());
    EXPECT_NE(paths.error.find("--data-dir"), std::string::npos) << paths.error;
    EXPECT_NE(paths.error.find("HOME"), std::string::npos) << paths.error;
}

TEST(DataDirectory, ReadsItsEnvironmentVariables) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The values are copied because a later setenv may invalidate what getenv returned. The
    // optional keeps unset apart from set but empty, so that each variable returns to the state it
    // had.
    std::vector<Saved> saved;
    for (const char* name : {"ORCWATCH_DATA_DIR", "XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
    }
    setenv("ORCWATCH_DATA_DIR", "/a", 1);
    setenv("XDG_DATA_HOME", "/b", 1);
    setenv("XDG_STATE_HOME", "/c", 1);
    setenv("HOME", "/d", 1);
    const DataEnvironment environment = DataEnvironment::FromProcess();
    // Restoring comes before the checks, so later tests in this process find the old environment
    // whatever the checks report.
    for (const Saved& s : saved) {
        s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);
    }
    EXPECT_EQ(environment.orcwatchDataDir, "/a");
    EXPECT_EQ(environment.xdgDataHome, "/b");
    EXPECT_EQ(environment.xdgStateHome, "/c");
    EXPECT_EQ(environment.home, "/d");
}

TEST(DataDirectory, PrepareCreatesUserOnlyFoldersAndLeavesExistingOnesAlone) {
    TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    const std::filesystem::path home = temp.Path() / "home";
    std::filesystem::create_directory(home);
    // Set explicitly because the mode given by create_directory depends on the umask. 0755 also
    // differs from the 0700 of new folders, so a change to the existing home would show.
    std::filesystem::permissions(home, std::filesystem::perms(0755));

    // Only home is given, so the data and state branches are both built below it, and each missing
    // parent on the way must be private too, not just the last folder.
    const DataPaths paths = DataDirectory::Prepare("", {"", "", "", home.string()});
    ASSERT_TRUE(paths.Ok()) << paths.error;
    for (const auto& created : {home / ".local", home / ".local/share", home / ".local/share/orcwatch",
                                home / ".local/state", home / ".local/state/orcwatch"}) {
        EXPECT_TRUE(std::filesystem::is_directory(created)) << created;
        EXPECT_EQ(Mode(created), 0700u) << created;
    }
    EXPECT_EQ(Mode(home), 0755u) << "a folder that was already there keeps its permissions";

    // Explicit choice: the log sits in the data folder, and preparing again is harmless.
    const std::filesystem::path chosen = temp.Path() / "a" / "b" / "saves/";
    for (int round = 0; round < 2; ++round) {
        const DataPaths again = DataDirectory::Prepare(chosen.string(), {});
        ASSERT_TRUE(again.Ok()) << again.error;
        EXPECT_EQ(Mode(temp.Path() / "a" / "b" / "saves"), 0700u);
        // Path comparison counts a trailing slash as an extra empty element, so this also requires
        // that dataDir has lost the slash of "saves/".
        EXPECT_EQ(again.logFile.parent_path(), again.dataDir);
    }
}

TEST(DataDirectory, AFolderThatCannotBeMadeIsNamedInTheError) {
    TempFolder temp;
    ASSERT_FALSE(temp.Path().empty());
    const std::filesystem::path blocker = temp.Path() / "blocker";
    // The temporary stream closes at the end of the statement, leaving a regular file in the
    // middle of the wanted path. The error must name both the folder asked for and the file in its
    // way.
    std::ofstream(blocker) << "a file where a folder should be";

    const DataPaths paths = DataDirectory::Prepare((blocker / "orcwatch").string(), {});
    EXPECT_FALSE(paths.Ok());
    EXPECT_NE(paths.error.find("data folder \"" + (blocker / "orcwatch").string() + "\""), std::string::npos)
        << paths.error;
    EXPECT_NE(paths.error.find("\"" + blocker.string() + "\" exists and is not a folder"), std::string::npos)
        << paths.error;
}

}  // namespace
}  // namespace orc
