#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orc::app {

// The game's own read-only files: the authored tables, the sounds and the fonts it may ship with.
// Laid out the same wherever they are found:
//   <root>/data/     the JSON tables
//   <root>/sounds/   sounds.json and its clips
//   <root>/fonts/    DejaVuSans.ttf and DejaVuSans-Bold.ttf (optional; else the system's)
struct GameFiles {
    std::filesystem::path root;

    std::filesystem::path Data() const { return root / "data"; }
    std::filesystem::path Sounds() const { return root / "sounds"; }
    std::filesystem::path Fonts() const { return root / "fonts"; }
    bool Found() const { return !root.empty(); }

    // The folders looked at for a program at `executable`, in order: the program's own folder (a
    // build tree), the share/orcwatch folder of the prefix it is installed in (wherever that prefix
    // was moved), then the share/orcwatch folder of the prefix it was built for.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executable);
    // The first candidate that holds data/; not Found() when none does, with `error` naming every
    // folder looked at.
    static GameFiles Locate(const std::vector<std::filesystem::path>& candidates, std::string& error);
    // Locate for this running program.
    static GameFiles ForThisProgram(std::string& error);
};

}  // namespace orc::app
