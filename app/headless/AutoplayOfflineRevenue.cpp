// The bot collects the offline revenue with the window's button, as a player does on coming back.
#include <optional>
#include <string>

#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayTaps.h"
#include "engine/core/World.h"
#include "game/rewards/OfflineRevenueManager.h"
#include "game/ui/OfflineRevenueWindow.h"

namespace orc::app {

bool Autoplay::CollectOfflineRevenue(World& world, game::OfflineRevenueWindow& window) {
    const std::optional<game::OfflineRevenueData> revenue = window.ShownRevenue();
    if (!AutoplayTaps::TapIfReady(world, window.CollectButton()))
        return false;
    if (revenue && !window.IsOpen()) {
        Event event;
        event.kind = Event::Kind::OfflineRevenue;
        event.gameSeconds = world.time().time;
        event.collected = game::OfflineRevenueManager::Describe(*revenue);
        events_.push_back(std::move(event));
    }
    return true;
}

}  // namespace orc::app
