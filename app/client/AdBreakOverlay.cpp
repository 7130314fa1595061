/*
 * Paints the advertisement break as an undecorated window over the whole viewport, from the state
 * the SDK reports in that same frame. Nothing about the break is kept here except the close
 * button's rectangle: Draw reads the kind, the seconds left and the length afresh, and a press
 * goes straight back to the SDK through CloseShown.
 */
#include "app/client/AdBreakOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/AdBreaks.h"

namespace orc::app {

namespace {

// Laid out for a 540x960 window and scaled with it.
constexpr float kReferenceHeight = 960;
constexpr float kReferenceWidth = 540;

void CenteredText(const std::string& text) {
    const float width = ImGui::CalcTextSize(text.c_str()).x;
    ImGui::SetCursorPosX((ImGui::GetWindowSize().x - width) / 2);
    ImGui::TextUnformatted(text.c_str());
}

}  // namespace

bool AdBreakOverlay::Showing() const {
    return sdk_.Showing().has_value();
}

void AdBreakOverlay::Draw() {
    // Cleared before the early return, so CloseButtonRect is empty after a frame without a break.
    closeButton_.reset();
    const auto shown = sdk_.Showing();
    if (!shown)
        return;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    const ImVec2 size = viewport->Size;
    // At 540x960 both ratios are 1, giving 1.6; 1080x1920 gives 3.2. At 270x480 the product is
    // 0.8, so the floor of 1 keeps the text from shrinking below its normal size.
    const float scale = std::max(1.0f, std::min(size.x / kReferenceWidth, size.y / kReferenceHeight) * 1.6f);

    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(size);
    ImGui::SetNextWindowBgAlpha(0.97f);
    ImGui::SetNextWindowFocus();
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.07f, 0.06f, 0.1f, 1.0f));
    // Not NoNav: the input hand-over treats a window without navigation as one that takes no input.
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##AdBreak", nullptr, flags)) {
        ImGui::SetWindowFontScale(scale);
        // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only once no time is left.
        const int secondsLeft = static_cast<int>(std::ceil(shown->secondsLeft));
        ImGui::SetCursorPosY(size.y * 0.28f);
        CenteredText(shown->rewarded ? "Advertisement break" : "A short break");
        ImGui::Spacing();
        CenteredText(shown->rewarded ? "Watch it to the end for your reward"
                                     : "The game goes on in a moment");
        ImGui::SetWindowFontScale(scale * 2.5f);
        ImGui::SetCursorPosY(size.y * 0.42f);
        CenteredText(std::to_string(secondsLeft));
        ImGui::SetWindowFontScale(scale);

        const float barWidth = std::min(size.x * 0.7f, size.y * 0.6f);
        ImGui::SetCursorPos({(size.x - barWidth) / 2, size.y * 0.58f});
        // With 5 of 20 seconds left the bar is 0.75 full. A break without a length counts as done,
        // which avoids dividing by zero.
        const float done = shown->lengthSeconds > 0
                               ? static_cast<float>(1.0 - shown->secondsLeft / shown->lengthSeconds)
                               : 1.0f;
        ImGui::PushStyleColor(ImGuiCol_PlotHistogram, ImVec4(0.45f, 0.8f, 0.35f, 1.0f));
        ImGui::ProgressBar(std::clamp(done, 0.0f, 1.0f), {barWidth, 14 * scale}, "");
        ImGui::PopStyleColor();

        const ImVec2 buttonSize{std::min(size.x * 0.6f, size.y * 0.5f), size.y * 0.08f};
        ImGui::SetCursorPos({(size.x - buttonSize.x) / 2, size.y * 0.74f});
        const char* label = shown->rewarded ? "Close (no reward)" : "Close";
        if (ImGui::Button(label, buttonSize))
            sdk_.CloseShown();
        const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
        closeButton_ = Rect{lo.x, lo.y, hi.x, hi.y};
    }
    // Dear ImGui needs End after Begin even when Begin returned false, so this stays outside the
    // if.
    ImGui::End();
    ImGui::PopStyleColor();
}

}  // namespace orc::app
