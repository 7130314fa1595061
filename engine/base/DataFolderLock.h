#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace orc {

// Keeps one process at a time on a data folder: two games sharing a save would mix their records key by
// key. The lock is an flock on "<folder>/orcwatch.lock", held for as long as the object lives; the
// file names the holder's process id so a second start can say who has it. The system drops the
// lock with the process, however it ends, so a crash never leaves the folder locked.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "orcwatch.lock";

    // Null with `error` set when another process holds the folder or the lock file cannot be made.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace orc
