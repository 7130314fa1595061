#pragma once

#include <cstdint>

#include "engine/base/Signal.h"
#include "game/core/Enums.h"

namespace orc::game {

// One of the player's resources: its kind, its amount and a notification whenever the amount changes.
// Only the four kinds below exist; the base cannot be created on its own.
class GameResource {
public:
    virtual ~GameResource() = default;
    GameResource(const GameResource&) = delete;
    GameResource& operator=(const GameResource&) = delete;

    Enums::ResourceType ResourceType() const { return resourceType_; }

    // Adds `amount` (possibly negative). The amount saturates at the int limits instead of wrapping,
    // so a huge reward can never turn into a debt. Watchers hear of it unless `amount` is zero.
    virtual void AddResource(int amount);
    // Takes `amount` away when there is enough of it; otherwise changes nothing.
    virtual bool SpendResource(int amount);
    virtual bool HasEnoughResource(int amount) const;

    int GetResourceAmount() const { return resourceAmount_; }
    // Replaces the amount and always notifies, even when the value stays the same.
    void SetResourceAmount(int amount);

    // Carries the resource itself so one watcher can serve several resources.
    Signal<GameResource&> OnResourceAmountChanged;

protected:
    GameResource(Enums::ResourceType resourceType, int resourceAmount)
        : resourceType_(resourceType), resourceAmount_(resourceAmount) {}

private:
    void AddSaturated(std::int64_t delta);

    const Enums::ResourceType resourceType_;
    int resourceAmount_;
};

}  // namespace orc::game
