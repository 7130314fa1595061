/*
 * Finds the folder that holds the game's read-only files. The running program's own path is turned
 * into an ordered list of candidate folders, and the first one with a data folder inside becomes
 * the root. When none has one, the result has an empty root and the error text names each place
 * tried.
 */
#include "app/headless/GameFiles.h"

#include <system_error>

namespace orc::app {
namespace {

std::filesystem::path ThisExecutable() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

}  // namespace

std::vector<std::filesystem::path> GameFiles::Candidates(const std::filesystem::path& executable) {
    std::vector<std::filesystem::path> candidates;
    if (!executable.empty()) {
        const std::filesystem::path folder = executable.parent_path();
        candidates.push_back(folder);
        // Normalised as text, so any ".." is folded away and the comparison with the built path
        // below can match.
        candidates.push_back((folder / ORC_INSTALL_BIN_TO_SHARE).lexically_normal());
    }
    const std::filesystem::path built = ORC_INSTALL_SHARE_DIR;
    bool known = false;
    for (const auto& c : candidates)
        known = known || c == built;
    if (!known)
        candidates.push_back(built);
    return candidates;
}

GameFiles GameFiles::Locate(const std::vector<std::filesystem::path>& candidates, std::string& error) {
    std::string looked;
    for (const auto& candidate : candidates) {
        std::error_code ignored;
        // The error_code overload makes a folder that cannot be examined count as missing instead
        // of throwing.
        if (std::filesystem::is_directory(candidate / "data", ignored)) {
            return GameFiles{candidate};
        }
        looked += (looked.empty() ? "" : ", ") + ("\"" + (candidate / "data").string() + "\"");
    }
    error = "The game's data folder is missing: looked for " + looked +
            " (run the program from its build folder, or install it with cmake --install)";
    return {};
}

GameFiles GameFiles::ForThisProgram(std::string& error) {
    return Locate(Candidates(ThisExecutable()), error);
}

}  // namespace orc::app
