/*
 * Draws the developer window and the frame-rate overlay with Dear ImGui, rebuilding both from
 * current game state at each Draw. The sections send their button presses to DeveloperCommands and
 * hand the outcome to Report, whose last message appears at the bottom of the window. Buttons go
 * through one helper that also stores their screen rectangles by name, valid until the next Draw.
 * RecordFrame is fed separately, once per drawn frame, and supplies the overlay's figures.
 */
#include "app/client/DeveloperPanel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/client/ImGuiGl.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/items/ItemSchema.h"
#include "game/ui/dev/DeveloperCommands.h"

namespace orc::app {

namespace {

using game::DeveloperCommands;
using game::Enums;

constexpr int kResourceSteps[] = {100, 1000, 10000};
constexpr int kXpSteps[] = {10, 100, 1000};
constexpr int kCardSteps[] = {1, 5, 25};
constexpr float kPanelWidth = 380;
constexpr float kAmountColumn = 86;
constexpr float kButtonsColumn = 170;
constexpr float kScreenMargin = 8;
constexpr double kFrameRateWindowSeconds = 1.0;

// Dear ImGui's small buttons drop only the vertical padding, so this width holds for both button
// kinds.
float ButtonWidth(const std::string& label) {
    return ImGui::CalcTextSize(label.c_str()).x + ImGui::GetStyle().FramePadding.x * 2;
}

// Puts the next item of `width` on the current line when it fits inside the panel, else on the
// next line: a narrow screen wraps the rows of buttons instead of cutting them off.
void SameLineIfFits(float width) {
    const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    // SameLine comes first because the test needs the cursor where the item would start. With the
    // right edge at 380 and the cursor at 320, an item 70 wide would reach 390, so NewLine takes
    // the move back.
    ImGui::SameLine();
    if (ImGui::GetCursorScreenPos().x + width > right)
        ImGui::NewLine();
}

}  // namespace

void DeveloperPanel::RecordFrame(double intervalSeconds, double workSeconds) {
    // Kept even when the interval is 0, so the first frame's work is shown although it adds
    // nothing to the average.
    lastWork_ = workSeconds;
    if (intervalSeconds <= 0)
        return;
    intervals_.push_back(intervalSeconds);
    intervalSum_ += intervalSeconds;
    // Drops old intervals while the rest still cover a full second. With intervals of 0.25 s the
    // fifth makes 1.25, the oldest goes, and four remain. The newest always stays, so a single 3 s
    // frame still gives an average.
    while (intervals_.size() > 1 && intervalSum_ - intervals_.front() >= kFrameRateWindowSeconds) {
        intervalSum_ -= intervals_.front();
        intervals_.pop_front();
    }
}

void DeveloperPanel::Report(bool done, std::string message) {
    // One message is shared by all sections, so each new outcome replaces the last.
    lastDone_ = done;
    lastMessage_ = std::move(message);
}

// The name is separate from the label because labels may repeat, as with the same step for several
// resources. A repeated name would overwrite the earlier rectangle.
bool DeveloperPanel::Button(const std::string& name, const std::string& label, bool small) {
    const bool pressed = small ? ImGui::SmallButton(label.c_str()) : ImGui::Button(label.c_str());
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    buttons_[name] = {lo.x, lo.y, hi.x, hi.y};
    return pressed;
}

// Empty for a button that the last Draw did not submit, for instance in a closed section or with
// the panel hidden.
std::optional<DeveloperPanel::Rect> DeveloperPanel::ButtonRect(const std::string& name) const {
    const auto it = buttons_.find(name);
    if (it == buttons_.end())
        return std::nullopt;
    return it->second;
}

void DeveloperPanel::Draw() {
    buttons_.clear();
    // Comes before the visibility test, so the overlay stays on after the panel is closed.
    if (frameRate_)
        DrawFrameRate();
    if (!visible_)
        return;
    // Below the top bar, so the wallet the buttons change stays in view.
    // Never wider or taller than the screen: what does not fit scrolls.
    const ImVec2 screen = ImGui::GetMainViewport()->Size;
    const float top = screen.y * 0.12f;
    // On a screen 540 wide this is 380; on one 320 wide it is 320 - 16 = 304.
    const float width = std::min(kPanelWidth, screen.x - 2 * kScreenMargin);
    // Position and size are only starting values, so the user's own moving and resizing is kept. A
    // height of 0 lets the window fit its content.
    ImGui::SetNextWindowPos({kScreenMargin, top}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({width, 0}, ImGuiCond_FirstUseEver);
    // Unlike the starting size, these limits hold on each frame. The minimum is capped by width,
    // so on a very narrow screen it cannot exceed the maximum.
    ImGui::SetNextWindowSizeConstraints({std::min(200.0f, width), 0},
                                        {screen.x - 2 * kScreenMargin, screen.y - top - kScreenMargin});
    ImGui::SetNextWindowBgAlpha(0.92f);
    // The window's close cross clears visible_ through the pointer. End is required even when
    // Begin reports a collapsed window.
    if (!ImGui::Begin(kTitle, &visible_)) {
        ImGui::End();
        return;
    }
    if (game::KingdomHub() == nullptr)
        ImGui::TextDisabled("No level is being played.");
    DrawResources();
    DrawUnits();
    DrawLevel();
    DrawItems();
    DrawClock();
    ImGui::Checkbox("Frame-rate overlay", &frameRate_);
    DrawIcons();
    if (!lastMessage_.empty()) {
        ImGui::Separator();
        ImGui::TextColored(lastDone_ ? ImVec4{0.6f, 0.9f, 0.6f, 1} : ImVec4{1, 0.6f, 0.4f, 1}, "%s",
                           lastMessage_.c_str());
    }
    ImGui::End();
}

void DeveloperPanel::DrawResources() {
    if (!ImGui::CollapsingHeader("Resources", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    game::GlobalControl* hub = game::KingdomHub();
    for (const Enums::ResourceType type : Enums::GetEnumValues<Enums::ResourceType>()) {
        const std::string name = Enums::GetEnumName(type);
        // Dear ImGui derives a button's identity from its label, and the same step labels return
        // for each resource. The pushed name keeps their presses apart.
        ImGui::PushID(name.c_str());
        const game::GameResource* resource = hub == nullptr ? nullptr : hub->GetGameResource(type);
        ImGui::TextUnformatted(name.c_str());
        ImGui::SameLine(kAmountColumn);
        ImGui::Text("%d", resource == nullptr ? 0 : resource->GetResourceAmount());
        ImGui::SameLine(kButtonsColumn);
        for (const int step : kResourceSteps) {
            const std::string label = "+" + std::to_string(step);
            // The first step already has its place from the column above; only the later ones may
            // wrap.
            if (step != kResourceSteps[0])
                SameLineIfFits(ButtonWidth(label));
            if (Button(name + " " + label, label, true)) {
                const auto outcome = DeveloperCommands::AddResource(type, step);
                Report(outcome.done, outcome.message);
            }
        }
        ImGui::PopID();
    }
}

void DeveloperPanel::DrawUnits() {
    if (!ImGui::CollapsingHeader("Unit types", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    const auto units = Enums::GetEnumValues<Enums::UnitNames>();
    // A copy for this frame: choosing another entry below changes unit_, while the figures and
    // buttons further down still use the old unit until the next Draw.
    const Enums::UnitNames unit = static_cast<Enums::UnitNames>(unit_);
    const std::string current = Enums::GetEnumName(unit);
    if (ImGui::BeginCombo("Unit type", current.c_str())) {
        for (const Enums::UnitNames u : units) {
            const std::string name = Enums::GetEnumName(u);
            if (ImGui::Selectable(name.c_str(), u == unit))
                unit_ = static_cast<int>(u);
        }
        ImGui::EndCombo();
    }
    game::GlobalControl* hub = game::KingdomHub();
    const game::UnitXPManager* xp = hub == nullptr ? nullptr : hub->GetUnitXPManager();
    // Without a hub only the figures are left out. The buttons remain, and their commands answer
    // through Report.
    if (xp != nullptr) {
        ImGui::TextWrapped("Level %d, experience %d / %d, %d points to spend", xp->GetCurrentLevel(unit),
                           xp->GetCurrentXP(unit), xp->GetLvlUpThreshold(unit), xp->GetPointsToSpend(unit));
    }
    for (const int step : kXpSteps) {
        const std::string label = "+" + std::to_string(step) + " XP";
        if (step != kXpSteps[0])
            SameLineIfFits(ButtonWidth(label));
        // The labels differ throughout this section, so they serve as names too and no pushed ID
        // is needed.
        if (Button(label, label)) {
            const auto outcome = DeveloperCommands::AddXp(unit, step);
            Report(outcome.done, outcome.message);
        }
    }
    SameLineIfFits(ButtonWidth("Level up"));
    if (Button("Level up", "Level up")) {
        const auto outcome = DeveloperCommands::LevelUp(unit);
        Report(outcome.done, outcome.message);
    }
    for (const int step : kCardSteps) {
        const std::string label = "+" + std::to_string(step) + (step == 1 ? " card" : " cards");
        if (step != kCardSteps[0])
            SameLineIfFits(ButtonWidth(label));
        if (Button(label, label)) {
            const auto outcome = DeveloperCommands::AddCards(unit, step);
            Report(outcome.done, outcome.message);
        }
    }
}

void DeveloperPanel::DrawLevel() {
    if (!ImGui::CollapsingHeader("Level", ImGuiTreeNodeFlags_DefaultOpen))
        return;
    if (Button("Win current level", "Win current level")) {
        const auto outcome = DeveloperCommands::WinCurrentLevel();
        Report(outcome.done, outcome.message);
    }
    if (Button("Unlock every level", "Unlock every level")) {
        const auto outcome = DeveloperCommands::UnlockAllLevels();
        Report(outcome.done, outcome.message);
    }
}

void DeveloperPanel::DrawItems() {
    if (!ImGui::CollapsingHeader("Items"))
        return;
    const auto& items = game::GameResourcesDatabase::GetAllItems();
    // Must precede the clamp, whose upper bound would be -1 for an empty catalogue.
    if (items.empty()) {
        ImGui::TextDisabled("The catalogue has no items.");
        return;
    }
    // Keeps the remembered index valid if the catalogue has changed: with 3 items, 7 becomes 2.
    item_ = std::clamp(item_, 0, static_cast<int>(items.size()) - 1);
    // Bound before the combo, so Add item acts on the item chosen when this frame began.
    const game::ItemSchema& chosen = *items[static_cast<std::size_t>(item_)];
    if (ImGui::BeginCombo("Item", chosen.name.c_str())) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string label = items[i]->name + " (" + Enums::GetEnumName(items[i]->grade) + ")";
            if (ImGui::Selectable(label.c_str(), static_cast<int>(i) == item_))
                item_ = static_cast<int>(i);
        }
        ImGui::EndCombo();
    }
    if (Button("Add item", "Add item")) {
        const auto outcome = DeveloperCommands::AddItem(chosen.name);
        Report(outcome.done, outcome.message);
    }
    SameLineIfFits(ButtonWidth("Add upgrade materials"));
    if (Button("Add upgrade materials", "Add upgrade materials")) {
        const auto outcome = DeveloperCommands::AddFunctionalItems();
        Report(outcome.done, outcome.message);
    }
    if (Button("Upgrade items", "Upgrade items")) {
        const auto outcome = DeveloperCommands::OpenUpgradeItemWindow();
        Report(outcome.done, outcome.message);
    }
    game::GlobalControl* hub = game::KingdomHub();
    if (const game::Inventory* inventory = hub == nullptr ? nullptr : hub->GetInventory())
        ImGui::Text("%zu items owned", inventory->Items().size());
}

void DeveloperPanel::DrawIcons() {
    if (!ImGui::CollapsingHeader("Pictures"))
        return;
    constexpr float kIcon = 40;
    // The images' frames and the spacing between them count too, or the last column is cut off.
    const ImGuiStyle& style = ImGui::GetStyle();
    // With a spacing of 8 and a padding of 3 a cell is 40 + 8 + 6 = 54. The last column needs no
    // spacing after it, so one is added to the available width: 364 gives 372 / 54, which is 6 per
    // row.
    const float cell = kIcon + style.ItemSpacing.x + 2 * style.FramePadding.y;
    const float perRow =
        std::max(1.0f, std::floor((ImGui::GetContentRegionAvail().x + style.ItemSpacing.x) / cell));
    int column = 0;
    // The list is fetched again only when the atlas holds a different number of pictures, which
    // spares the work on each frame.
    if (static_cast<int>(pictures_.size()) != atlas_.Count())
        pictures_ = atlas_.Pictures();
    for (const auto& [name, region] : pictures_) {
        if (column > 0)
            ImGui::SameLine();
        ImGui::Image(TextureId(atlas_.Texture()), {kIcon, kIcon}, {region.u0, region.v0},
                     {region.u1, region.v1});
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", name.c_str());
        // Returning to 0 skips SameLine for the next picture, which starts a new row. perRow is at
        // least 1, so the remainder is defined in a very narrow panel too.
        column = (column + 1) % static_cast<int>(perRow);
    }
}

void DeveloperPanel::DrawFrameRate() const {
    const ImGuiViewport& view = *ImGui::GetMainViewport();
    // The rate comes from the mean interval, so waits count: 60 intervals adding up to 1 s give 60
    // fps. The milliseconds are the last frame's work alone. Before any interval is recorded the
    // rate reads 0.
    const double average = intervals_.empty() ? 0 : intervalSum_ / static_cast<double>(intervals_.size());
    char line[64];
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms", average > 0 ? 1.0 / average : 0.0,
                  lastWork_ * 1000.0);
    // The foreground list needs no window and lies above the others, so the overlay also shows
    // when the panel is hidden.
    ImDrawList& out = *ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::CalcTextSize(line);
    // At the right edge halfway down: clear of the top and bottom bars at any shape of screen.
    const ImVec2 at{view.Pos.x + view.Size.x - size.x - 12, view.Pos.y + view.Size.y * 0.5f};
    out.AddRectFilled({at.x - 6, at.y - 4}, {at.x + size.x + 6, at.y + size.y + 4}, IM_COL32(0, 0, 0, 170),
                      4);
    out.AddText(at, IM_COL32(255, 255, 255, 255), line);
}

}  // namespace orc::app
