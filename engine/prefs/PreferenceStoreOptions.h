#pragma once

#include <chrono>
#include <filesystem>

namespace orc {

struct PreferenceStoreOptions {
    // How long a commit waits for another program (the sqlite3 tool, say) holding the file.
    std::chrono::milliseconds busyTimeout{2000};
    // The writer copies the write-ahead log back into the main file once it holds this many pages
    // (4 KB each). SQLite's own automatic checkpoint is off: it would stall whichever commit hit it.
    int checkpointWalPages = 1000;
    // A run of failed saves is logged when it starts and then at most this often.
    std::chrono::steady_clock::duration failureReportInterval = std::chrono::minutes(1);
    // When set, opening first copies the store into this folder as "prefs-<date>.sqlite3", keeping
    // the newest `keepBackups`, and a store that cannot be opened is replaced by the newest copy
    // that opens and passes the integrity check.
    std::filesystem::path backupFolder;
    int keepBackups = 5;
};

}  // namespace orc
