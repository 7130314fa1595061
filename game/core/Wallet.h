#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "game/core/GameResource.h"
#include "game/core/GameResourceJSON.h"

namespace orc::game {

// The player's resources, held by the game hub, which forwards its resource operations here.
// The wallet holds every kind once it is filled; an operation on a kind it does not hold (before
// then) is a silent no-op (or false, or null).
// Resource objects are never replaced after InitResourcesDictionary, so a watcher stays subscribed.
class Wallet {
public:
    // Fills the wallet from the saved "GameResources" text, or with the start amounts when there is
    // none. The caller reads the preference store. A text that cannot be read at all gives the start
    // amounts; a damaged or missing entry gives its kind the start amount; an amount outside 0 to the
    // largest int is clamped into it; all are logged.
    void InitResourcesDictionary(std::optional<std::string_view> storedText);

    GameResource* GetGameResource(Enums::ResourceType type);
    const GameResource* GetGameResource(Enums::ResourceType type) const;

    void AddResource(Enums::ResourceType type, int amount);
    bool HasEnoughResource(Enums::ResourceType type, int amount) const;
    // Callers check HasEnoughResource first; a refused spend is dropped silently.
    void SpendResource(Enums::ResourceType type, int amount);
    bool TrySpendResource(Enums::ResourceType type, int amount);
    // Sets, not adds: a level's authored start values on its first start.
    void InitWoodAndStoneResource(int woodAmount, int stoneAmount);
    bool CanUpgradeBuilding(int woodCost, int stoneCost) const;

    // In the order the wallet was filled, which is the order they are saved in.
    const std::vector<std::unique_ptr<GameResource>>& GameResources() const { return gameResources_; }

    GameResourcesRecord ToRecord() const;
    std::string ToSavedText() const { return WriteGameResourcesText(ToRecord()); }

private:
    void FillWithStartAmounts();
    void FillFromSaved(std::string_view text);
    void Put(std::unique_ptr<GameResource> resource);

    std::vector<std::unique_ptr<GameResource>> gameResources_;
};

}  // namespace orc::game
