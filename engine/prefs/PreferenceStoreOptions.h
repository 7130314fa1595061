#pragma once

#include <chrono>

namespace orc {

struct PreferenceStoreOptions {
    // How long a commit waits for another program (the sqlite3 tool, say) holding the file.
    std::chrono::milliseconds busyTimeout{2000};
    // The writer copies the write-ahead log back into the main file once it holds this many pages
    // (4 KB each). SQLite's own automatic checkpoint is off: it would stall whichever commit hit it.
    int checkpointWalPages = 1000;
};

}  // namespace orc
