#pragma once

#include <memory>

#include "game/core/GameResourcesDatabase.h"

namespace orc::game::testing {

// Installs a catalogue for its lifetime and puts the previous one back. `MakeDefault` makes the
// tables installed when none are given; each test folder names its own
// (using ScopedCatalogue = BasicScopedCatalogue<&KingdomCatalogue>).
template <auto MakeDefault>
class BasicScopedCatalogue {
public:
    explicit BasicScopedCatalogue(std::unique_ptr<GameCatalogue> catalogue = MakeDefault())
        : previous_(GameResourcesDatabase::Uninstall()) {
        GameResourcesDatabase::Install(std::make_unique<GameResourcesDatabase>(std::move(catalogue)));
    }
    ~BasicScopedCatalogue() { GameResourcesDatabase::Install(std::move(previous_)); }
    BasicScopedCatalogue(const BasicScopedCatalogue&) = delete;
    BasicScopedCatalogue& operator=(const BasicScopedCatalogue&) = delete;

    // The installed tables, for a test that tunes a value after installing them (the catalogue was
    // made mutable and is only held as const).
    GameCatalogue& Catalogue() const {
        return const_cast<GameCatalogue&>(GameResourcesDatabase::Current()->Catalogue());
    }

private:
    std::unique_ptr<GameResourcesDatabase> previous_;
};

}  // namespace orc::game::testing
