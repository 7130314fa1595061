#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "game/core/catalogue/CatalogueError.h"
#include "game/core/catalogue/GameCatalogue.h"

namespace orc::game {

// Either a complete catalogue or the first fault found; never both, never a partial catalogue.
struct CatalogueLoadResult {
    std::unique_ptr<GameCatalogue> catalogue;
    std::optional<CatalogueError> error;

    bool Succeeded() const { return catalogue != nullptr; }
};

// Reads every data file of `dataDirectory` into a fresh catalogue and checks it whole: record
// shapes, enumeration names, ranges, unique identities and the references between files.
CatalogueLoadResult LoadGameCatalogue(const std::filesystem::path& dataDirectory);

// The data folder of the source tree, for development runs and tests.
std::filesystem::path DefaultDataDirectory();

}  // namespace orc::game
