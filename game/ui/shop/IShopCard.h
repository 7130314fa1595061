#pragma once

namespace orc::game {

// A card of the shop window: it brings its texts and its button up to date when its category is shown.
class IShopCard {
public:
    virtual ~IShopCard() = default;
    virtual void RefreshShopCard() = 0;
};

}  // namespace orc::game
