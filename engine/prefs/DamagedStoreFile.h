#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace orc {

// SQLite keeps uncommitted and recent state beside the main file; they belong together.
inline constexpr const char* kStoreCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Local time as "YYYYMMDD-HHMMSS", the stamp in the names of copies and moved stores.
std::string StoreFileStamp(std::chrono::system_clock::time_point now);

struct MoveAsideResult {
    bool ok = false;
    // Where the main file went (empty when it was not there).
    std::filesystem::path movedTo;
    std::string error;
};

// Renames `file` and its companions to "<file>.<label>-YYYYMMDD-HHMMSS" (plus "-wal" and so on),
// adding "-2", "-3" when that name is taken, so a bad store is kept for inspection and a new one
// can start under the old name. Companions keep their suffix after the new name, so the sqlite3
// tool still finds the moved file's uncommitted log.
MoveAsideResult MoveStoreFilesAside(const std::filesystem::path& file, const std::string& label,
                                    std::chrono::system_clock::time_point now);

}  // namespace orc
