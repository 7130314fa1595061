#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orc {

// The parts of the process environment that decide where the game keeps its files.
// Empty means unset.
struct DataEnvironment {
    std::string orcwatchDataDir;  // ORCWATCH_DATA_DIR
    std::string xdgDataHome;      // XDG_DATA_HOME
    std::string xdgStateHome;     // XDG_STATE_HOME
    std::string home;             // HOME, or the account's home folder when HOME is unset

    static DataEnvironment FromProcess();
};

struct DataPaths {
    std::filesystem::path dataDir;
    std::filesystem::path logFile;
    // Chosen by --data-dir or ORCWATCH_DATA_DIR; the log then sits inside the data folder.
    bool chosenExplicitly = false;
    // Set when the folders cannot be decided or created; the paths are then unusable.
    std::string error;

    bool Ok() const { return error.empty(); }
};

// Where the save and the log live.
//   data folder: --data-dir > ORCWATCH_DATA_DIR > $XDG_DATA_HOME/orcwatch > ~/.local/share/orcwatch
//   log file:    <data folder>/orcwatch.log when the data folder was chosen explicitly, else
//                $XDG_STATE_HOME/orcwatch/orcwatch.log > ~/.local/state/orcwatch/orcwatch.log
// Relative XDG values are ignored, as the XDG base directory rules ask.
class DataDirectory {
public:
    static constexpr const char* kFolderName = "orcwatch";
    static constexpr const char* kPrefsFileName = "prefs.sqlite3";
    // Copies of the save taken at each start, where a damaged save is restored from.
    static constexpr const char* kBackupFolderName = "backups";
    static constexpr const char* kLogFileName = "orcwatch.log";

    // Decides the paths without touching the disk. `dataDirFlag` is the --data-dir value, empty if not given.
    static DataPaths Resolve(std::string_view dataDirFlag, const DataEnvironment& environment);

    // Creates `dir` and its missing parents, each new folder for the user only (0700); folders that
    // already exist are left as they are. Returns an empty string on success, else a message naming
    // the folder (described by `purpose`) and what went wrong.
    static std::string Create(const std::filesystem::path& dir, std::string_view purpose = "folder");

    // Resolve, then create the data folder and the log file's folder.
    static DataPaths Prepare(std::string_view dataDirFlag, const DataEnvironment& environment);
};

}  // namespace orc
