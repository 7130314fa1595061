/*
 * Decides which folder holds the save and which file takes the log, then makes those folders on
 * disk. The process environment is first copied into a plain struct, so the path decision works
 * from its arguments alone and reads neither the environment nor the disk. Preparing runs that
 * decision, then creates the data folder and, if that worked, the log's folder. Failures travel as
 * text: an empty error string means success at every stage, and the first failure ends the work.
 */
#include "engine/base/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orc {
namespace {

// An unset variable and one set to nothing both come back as "", so callers need only test for
// emptiness.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string AccountHome() {
    // getpwuid_r puts the entry's strings in this buffer, so pw_dir is valid only while it lives;
    // returning a std::string copies the text out in time.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "";
}

// "saves/" and "saves" are the same folder; keep one spelling so paths compare and print alike.
std::filesystem::path WithoutTrailingSlash(std::string_view text) {
    // Stopping at one character keeps the root folder: "/" stays "/", while "saves//" becomes
    // "saves".
    while (text.size() > 1 && text.back() == '/') {
        text.remove_suffix(1);
    }
    return std::filesystem::path(text);
}

// An XDG base folder counts only when it is absolute.
std::filesystem::path XdgBase(const std::string& value) {
    std::filesystem::path path = WithoutTrailingSlash(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

DataEnvironment DataEnvironment::FromProcess() {
    DataEnvironment environment;
    environment.orcwatchDataDir = Env("ORCWATCH_DATA_DIR");
    environment.xdgDataHome = Env("XDG_DATA_HOME");
    environment.xdgStateHome = Env("XDG_STATE_HOME");
    environment.home = Env("HOME");
    if (environment.home.empty()) {
        environment.home = AccountHome();
    }
    return environment;
}

DataPaths DataDirectory::Resolve(std::string_view dataDirFlag, const DataEnvironment& environment) {
    DataPaths paths;
    const std::filesystem::path home = environment.home;

    if (!dataDirFlag.empty()) {
        paths.dataDir = WithoutTrailingSlash(dataDirFlag);
        paths.chosenExplicitly = true;
    } else if (!environment.orcwatchDataDir.empty()) {
        paths.dataDir = WithoutTrailingSlash(environment.orcwatchDataDir);
        // The data and log folders are chosen separately: with only XDG_DATA_HOME=/d and
        // HOME=/home/u set, the data goes to /d/orcwatch but the log to
        // /home/u/.local/state/orcwatch/orcwatch.log.
        paths.chosenExplicitly = true;
    } else if (const auto xdgData = XdgBase(environment.xdgDataHome); !xdgData.empty()) {
        paths.dataDir = xdgData / kFolderName;
    } else if (!home.empty()) {
        paths.dataDir = home / ".local" / "share" / kFolderName;
    } else {
        paths.error =
            "Cannot decide where to keep the save: none of --data-dir, ORCWATCH_DATA_DIR, XDG_DATA_HOME or "
            "HOME "
            "is set";
        return paths;
    }

    if (paths.chosenExplicitly) {
        paths.logFile = paths.dataDir / kLogFileName;
    } else if (const auto xdgState = XdgBase(environment.xdgStateHome); !xdgState.empty()) {
        paths.logFile = xdgState / kFolderName / kLogFileName;
    } else if (!home.empty()) {
        paths.logFile = home / ".local" / "state" / kFolderName / kLogFileName;
    } else {
        paths.logFile = paths.dataDir / kLogFileName;  // no home to put state in: keep it with the data
    }
    return paths;
}

std::string DataDirectory::Create(const std::filesystem::path& dir, std::string_view purpose) {
    const std::string failure = "Cannot create the " + std::string(purpose) + " " + Quoted(dir) + ": ";
    std::filesystem::path current;
    // Walks down from the top so that each parent exists before its child is made: "/a/b" is
    // visited as "/", "/a", "/a/b".
    for (const std::filesystem::path& part : dir) {
        if (part.empty()) {
            continue;  // the tail of a trailing slash
        }
        current /= part;
        struct stat info {};
        // stat follows symbolic links, so a link to a folder passes as a folder.
        if (stat(current.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return failure + Quoted(current) + " exists and is not a folder";
            }
            continue;
        }
        if (errno != ENOENT) {
            return failure + "cannot look at " + Quoted(current) + ": " + std::strerror(errno);
        }
        // EEXIST is let through because another process may make the same folder between the stat
        // and this call.
        if (mkdir(current.c_str(), 0700) == 0) {
            // The umask may take bits away but never adds any; make it exactly user-only.
            chmod(current.c_str(), 0700);
        } else if (errno != EEXIST) {
            return failure + "cannot make " + Quoted(current) + ": " + std::strerror(errno);
        }
    }
    // Adding files to a folder takes both write and search permission, and a folder that was
    // already there may lack either.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        return failure + "it exists but cannot be written: " + std::strerror(errno);
    }
    return "";
}

DataPaths DataDirectory::Prepare(std::string_view dataDirFlag, const DataEnvironment& environment) {
    DataPaths paths = Resolve(dataDirFlag, environment);
    if (!paths.Ok()) {
        return paths;
    }
    paths.error = Create(paths.dataDir, "data folder");
    if (paths.Ok()) {
        paths.error = Create(paths.logFile.parent_path(), "log folder");
    }
    return paths;
}

}  // namespace orc
