#pragma once

#include <exception>
#include <string>
#include <utility>

namespace orc::game {

// Why the game data could not be loaded: which file, which entry of it and which field.
// `entry` and `field` are empty when the fault is not inside one (an unreadable file).
struct CatalogueError {
    std::string file;
    std::string entry;
    std::string field;
    std::string problem;

    // One line for the log and the start-up failure screen, for example
    // data/items.json, entry [4] (name "Short Bow"), field "grade": unknown ItemGrade "Mythic"
    std::string Message() const;
};

// Raised while reading a data file and turned into a CatalogueError at the loader's edge,
// so no caller ever sees it.
class CatalogueFailure : public std::exception {
public:
    explicit CatalogueFailure(CatalogueError error) : error_(std::move(error)), message_(error_.Message()) {}
    const CatalogueError& Error() const { return error_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    CatalogueError error_;
    std::string message_;
};

}  // namespace orc::game
