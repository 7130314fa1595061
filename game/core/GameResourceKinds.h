/*
 * Ties each concrete resource class to one fixed ResourceType, so callers supply only an amount
 * and cannot pair a class with another type; the amount goes to the base as given, with no range
 * check here.
 */
#pragma once

#include "game/core/GameResource.h"

namespace orc::game {

class Gold final : public GameResource {
public:
    explicit Gold(int resourceAmount) : GameResource(Enums::ResourceType::Gold, resourceAmount) {}
};

class Wood final : public GameResource {
public:
    explicit Wood(int resourceAmount) : GameResource(Enums::ResourceType::Wood, resourceAmount) {}
};

class Stone final : public GameResource {
public:
    explicit Stone(int resourceAmount) : GameResource(Enums::ResourceType::Stone, resourceAmount) {}
};

class Crystals final : public GameResource {
public:
    explicit Crystals(int resourceAmount) : GameResource(Enums::ResourceType::Crystals, resourceAmount) {}
};

}  // namespace orc::game
