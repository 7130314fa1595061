// The bot collects the offline revenue with the window's button, as a player does on coming back.
#include <cctype>
#include <optional>
#include <string>

#include "app/headless/Autoplay.h"
#include "app/headless/AutoplayTaps.h"
#include "engine/core/World.h"
#include "game/ui/OfflineRevenueWindow.h"

namespace orc::app {

namespace {

using game::Enums;

std::string Plural(std::size_t count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Describe(const game::OfflineRevenueData& revenue) {
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    for (const auto& [resource, amount] : revenue.resourcesEarned) {
        std::string name = Enums::GetEnumName(resource);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        add(name + " " + std::to_string(amount));
    }
    if (!revenue.unitsXPGained.empty())
        add("experience for " + Plural(revenue.unitsXPGained.size(), "unit type", "unit types"));
    if (!revenue.itemsReceived.empty())
        add(Plural(revenue.itemsReceived.size(), "item", "items"));
    return text;
}

}  // namespace

bool Autoplay::CollectOfflineRevenue(World& world, game::OfflineRevenueWindow& window) {
    const std::optional<game::OfflineRevenueData> revenue = window.ShownRevenue();
    if (!AutoplayTaps::TapIfReady(world, window.CollectButton()))
        return false;
    if (revenue && !window.IsOpen()) {
        Event event;
        event.kind = Event::Kind::OfflineRevenue;
        event.gameSeconds = world.time().time;
        event.collected = Describe(*revenue);
        events_.push_back(std::move(event));
    }
    return true;
}

}  // namespace orc::app
