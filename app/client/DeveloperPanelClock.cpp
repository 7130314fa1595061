// The developer panel's clock: moving the time the game reads forward, to try what waits for hours
// (the daily reward, the offline revenue, the chests) without waiting, and the reminders the last
// pause would have left on a phone.
#include <imgui.h>

#include "app/client/DeveloperPanel.h"
#include "engine/platform/OfflineServices.h"
#include "engine/platform/PlatformServices.h"
#include "game/core/DateTime.h"
#include "game/ui/dev/DeveloperCommands.h"

namespace orc::app {

namespace {

constexpr int kClockSteps[] = {1, 6, 25};

}  // namespace

void DeveloperPanel::DrawClock() {
    if (!ImGui::CollapsingHeader("Clock", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    const std::string now = game::DateTime::Now().ToIsoString().substr(0, 19);
    ImGui::Text("Game clock %s (%s ahead)", now.c_str(), game::DeveloperCommands::ClockShiftText().c_str());
    for (const int step : kClockSteps) {
        const std::string label = "+" + std::to_string(step) + " h";
        if (step != kClockSteps[0])
            ImGui::SameLine();
        if (Button("Clock " + label, label)) {
            const auto outcome = game::DeveloperCommands::MoveClockForward(step);
            Report(outcome.done, outcome.message);
        }
    }
    ImGui::SameLine();
    if (Button("Reset clock", "Reset")) {
        const auto outcome = game::DeveloperCommands::ResetClock();
        Report(outcome.done, outcome.message);
    }
    const auto* reminders = dynamic_cast<const LocalNotifications*>(&Platform::Notifications());
    if (reminders == nullptr)
        return;
    if (reminders->History().empty()) {
        ImGui::TextDisabled("No reminder scheduled yet (a pause schedules them).");
        return;
    }
    ImGui::TextUnformatted("Reminders of the last pauses:");
    for (const auto& record : reminders->History()) {
        const std::string when = LocalNotifications::UtcText(record.notification.fireTime);
        ImGui::BulletText("%s, %s%s", record.notification.title.c_str(), when.c_str(),
                          record.cancelled ? " (cancelled on return)" : "");
    }
}

}  // namespace orc::app
