/*
 * Turns a resource type, or a saved record holding one, into a newly allocated resource object
 * that the caller owns. The record form only unpacks its fields, so both forms treat an unknown
 * type alike.
 */
#include "game/core/GameResourceFactory.h"

#include "engine/base/Log.h"
#include "game/core/GameResourceKinds.h"

namespace orc::game {

std::unique_ptr<GameResource> GameResourceFactory::CreateCurrencyInstance(int resourceAmount,
                                                                          Enums::ResourceType resourceType) {
    switch (resourceType) {
        case Enums::ResourceType::Gold:
            return std::make_unique<Gold>(resourceAmount);
        case Enums::ResourceType::Wood:
            return std::make_unique<Wood>(resourceAmount);
        case Enums::ResourceType::Stone:
            return std::make_unique<Stone>(resourceAmount);
        case Enums::ResourceType::Crystals:
            return std::make_unique<Crystals>(resourceAmount);
    }
    // Reached when an integer cast to the enumeration matches none of its values, such as 7 from a
    // saved record. The caller must be ready for a null result.
    Log::Error("Wrong resource type!");
    return nullptr;
}

std::unique_ptr<GameResource> GameResourceFactory::CreateCurrencyInstance(
    const GameResourceJSON& resourceJSON) {
    return CreateCurrencyInstance(resourceJSON.resourceAmount, resourceJSON.resourceType);
}

}  // namespace orc::game
