#pragma once

#include <memory>

#include "game/core/Enums.h"
#include "game/core/GameResource.h"
#include "game/core/GameResourceJSON.h"

namespace orc::game {

// Makes the resource kind that matches a type. An unknown type logs "Wrong resource type!" and
// yields nothing.
struct GameResourceFactory {
    static std::unique_ptr<GameResource> CreateCurrencyInstance(int resourceAmount,
                                                                Enums::ResourceType resourceType);
    static std::unique_ptr<GameResource> CreateCurrencyInstance(const GameResourceJSON& resourceJSON);
};

}  // namespace orc::game
