#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace orc {

class WorldBarRegistry;

// A bar hanging in the world at its object's position (a health or progress bar over a figure):
// a background, a fill from the left for the fraction it holds, and up to two short labels, drawn
// facing the screen whatever way the object turns. Its size is in world units, so it shrinks with
// distance like what it hangs over; the transform's scale does not size it.
//
// The bar is only listed for drawing while it is active and enabled (see WorldBarRegistry), so a
// pooled or deactivated object costs the drawing nothing; `SetVisible(false)` hides a listed bar
// for a while (an empty one, one shrunk away during a cut scene) without leaving the list.
class WorldBar : public Component {
public:
    // The label drawn over the bar, and the one drawn in a tag beside its left end.
    enum Label : std::size_t { kOnBar = 0, kBeside = 1, kLabelCount = 2 };

    float Fraction() const { return fraction_; }
    // Clamped to 0..1; anything not a number counts as empty.
    void SetFraction(float fraction);

    Color FillColor() const { return fill_; }
    Color BackgroundColor() const { return background_; }
    void SetColors(Color fill, Color background) {
        fill_ = fill;
        background_ = background;
    }

    // World units across and up; non-positive or non-finite sizes are refused (the size is kept).
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);

    // Empty for no label. Labels are meant to be short (a number or two); the drawing does not wrap.
    const std::string& LabelText(Label label) const { return labels_[label]; }
    void SetLabel(Label label, std::string text) { labels_[label] = std::move(text); }
    // The labels are drawn only while this is on (and the bar is large enough on screen to read).
    bool LabelsVisible() const { return labelsVisible_; }
    void SetLabelsVisible(bool visible) { labelsVisible_ = visible; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class WorldBarRegistry;
    static constexpr std::size_t kUnlisted = std::numeric_limits<std::size_t>::max();

    float fraction_ = 1;
    Color fill_{0.30f, 0.78f, 0.30f, 1.0f};
    Color background_{0.10f, 0.10f, 0.10f, 0.75f};
    Vec2 size_{1.6f, 0.2f};
    std::array<std::string, kLabelCount> labels_;
    bool labelsVisible_ = true;
    bool visible_ = true;
    std::size_t listIndex_ = kUnlisted;  // the bar's place in its world's list
};

}  // namespace orc
