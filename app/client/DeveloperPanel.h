#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/client/SpriteAtlas.h"
#include "game/core/Enums.h"

namespace orc::app {

// The developer's test panel over the game: buttons that add resources and experience, level a
// unit type up and win the level, all through the game's ordinary operations; a frame-rate overlay;
// a grid of every interface picture. Hidden until F1 (or --dev); drawn with Dear ImGui inside the
// interface's frame.
class DeveloperPanel {
public:
    static constexpr const char* kTitle = "Developer";

    explicit DeveloperPanel(const SpriteAtlas& atlas) : atlas_(atlas) {}

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    void Toggle() { visible_ = !visible_; }
    bool FrameRateShown() const { return frameRate_; }
    void SetFrameRateShown(bool shown) { frameRate_ = shown; }

    // The time between the starts of the last two frames, and the work of the last one.
    void RecordFrame(double intervalSeconds, double workSeconds);
    // The last command's answer, for tests and the panel's status line.
    const std::string& LastMessage() const { return lastMessage_; }

    // Called inside the interface's ImGui frame.
    void Draw();

    // Where a button was drawn last frame, in drawable pixels from the top left, by its name:
    // "Gold +1000", "+10 XP", "Level up", "Win current level" (tests press them with the mouse).
    struct Rect {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    std::optional<Rect> ButtonRect(const std::string& name) const;

private:
    void DrawResources();
    void DrawUnits();
    void DrawLevel();
    void DrawItems();
    void DrawClock();
    void DrawIcons();
    void DrawFrameRate() const;
    void Report(bool done, std::string message);
    // An ImGui button remembered under `name`; true when pressed.
    bool Button(const std::string& name, const std::string& label, bool small = false);

    const SpriteAtlas& atlas_;
    bool visible_ = false;
    bool frameRate_ = false;
    int unit_ = static_cast<int>(game::Enums::UnitNames::Swordsman);
    // The catalogue item the item buttons add (its index in the catalogue's list).
    int item_ = 0;
    std::string lastMessage_;
    bool lastDone_ = true;
    std::map<std::string, Rect> buttons_;
    // The atlas's pictures, sorted once per change of their number (pictures are only ever added).
    std::vector<std::pair<std::string, SpriteAtlas::Region>> pictures_;
    std::deque<double> intervals_;  // the last second or so of frames
    double intervalSum_ = 0;
    double lastWork_ = 0;
};

}  // namespace orc::app
