/*
 * Moves a store file and the SQLite side files next to it out of the way by renaming them. The
 * target name is settled first, from the label, the local time and a counter, and has to be free
 * for the whole group. Then the files that exist are listed, and the renames run in that order and
 * stop at the first failure.
 */
#include "engine/prefs/DamagedStoreFile.h"

#include <ctime>
#include <system_error>
#include <vector>

namespace orc {

std::string StoreFileStamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

namespace {

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    // A dangling link counts as present because symlink_status does not follow it; rename would
    // silently replace such a name.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

bool AnyTaken(const std::filesystem::path& base) {
    if (Exists(base)) {
        return true;
    }
    for (const char* suffix : kStoreCompanionSuffixes) {
        if (Exists(base.string() + suffix)) {
            return true;
        }
    }
    return false;
}

std::filesystem::path FreeName(const std::filesystem::path& file, const std::string& label,
                               std::chrono::system_clock::time_point now) {
    const std::string stem = file.string() + "." + label + "-" + StoreFileStamp(now);
    std::filesystem::path candidate = stem;
    // With the base name taken, the next tries end in -2 and -3; a leftover "-wal" alone is enough
    // to rule a name out.
    for (int n = 2; AnyTaken(candidate); ++n) {
        candidate = stem + "-" + std::to_string(n);
    }
    return candidate;
}

}  // namespace

MoveAsideResult MoveStoreFilesAside(const std::filesystem::path& file, const std::string& label,
                                    std::chrono::system_clock::time_point now) {
    MoveAsideResult result;
    const std::filesystem::path target = FreeName(file, label, now);

    struct Move {
        std::filesystem::path from, to;
    };
    std::vector<Move> moves;
    if (Exists(file)) {
        moves.push_back({file, target});
    }
    for (const char* suffix : kStoreCompanionSuffixes) {
        const std::filesystem::path companion = file.string() + suffix;
        if (Exists(companion)) {
            moves.push_back({companion, target.string() + suffix});
        }
    }

    // The main file goes first: if even that fails, nothing has changed on disk.
    for (const Move& move : moves) {
        std::error_code error;
        std::filesystem::rename(move.from, move.to, error);
        if (error) {
            result.error = "could not rename \"" + move.from.string() + "\" to \"" + move.to.string() +
                           "\": " + error.message();
            return result;
        }
        // Kept even when a companion fails later, so a result with ok false can still name the
        // main file's new place.
        if (move.from == file) {
            result.movedTo = move.to;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace orc
