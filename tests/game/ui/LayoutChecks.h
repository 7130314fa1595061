#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"
#include "game/ui/InterfaceWidgets.h"

namespace orc::game::testing {

// The smallest portrait phone the interface is laid out for, in pixels.
constexpr UiRect kPhoneScreen{{0, 0}, {540, 960}};
constexpr float kSmallestReadablePixels = 18;
constexpr float kSmallestTapPixels = 48;

// A screen the interface is checked on: its size, the smallest text one can read on it and the
// smallest element one can hit. The landscape desktop window shows the portrait layout at 0.375
// of its size and is used with a mouse, so its limits are those of a pointer, not a finger.
struct ScreenShape {
    UiRect rect;
    float smallestReadablePixels = kSmallestReadablePixels;
    float smallestTapPixels = kSmallestTapPixels;
};
constexpr ScreenShape kPhoneShape{kPhoneScreen, kSmallestReadablePixels, kSmallestTapPixels};
constexpr ScreenShape kLandscapeShape{{{0, 0}, {1280, 720}}, 13, 40};
// A generous average glyph width, in font sizes, for checking that one-line texts fit.
constexpr float kGlyphWidth = 0.55f;

inline bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The screen rectangle of the nearest scroll view's mask above `object`, if any.
inline std::optional<UiRect> MaskAbove(const GameObject& object) {
    for (const Transform* t = object.transform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->gameObject().GetComponent<RectMask>() != nullptr)
            return RectTransform::Of(t->gameObject()).ScreenRect();
    }
    return std::nullopt;
}

inline bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

// Every button below `root` (the area around a window aside) on screen, large enough to hit,
// clear of the others, and with its caption fitting on one line. Rows of a scrolling list count
// only while they lie wholly in its view; the others are scrolled away.
inline void ExpectTappableAndApart(const GameObject& root, const ScreenShape& screen = kPhoneShape) {
    std::vector<const Button*> buttons;
    for (const Button* button : root.GetComponentsInChildren<Button>()) {
        if (button->gameObject().Name() == "CloseWindowArea")
            continue;
        const std::optional<UiRect> mask = MaskAbove(button->gameObject());
        if (mask && !Inside(*RectTransform::Of(button->gameObject()).ScreenRect(), *mask))
            continue;
        buttons.push_back(button);
    }
    ASSERT_FALSE(buttons.empty());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(buttons[i]->gameObject().Name() + " #" + std::to_string(i));
        const UiRect rect = *RectTransform::Of(buttons[i]->gameObject()).ScreenRect();
        EXPECT_GE(rect.min.x, screen.rect.min.x);
        EXPECT_GE(rect.min.y, screen.rect.min.y);
        EXPECT_LE(rect.max.x, screen.rect.max.x);
        EXPECT_LE(rect.max.y, screen.rect.max.y);
        EXPECT_GE(rect.Size().x, screen.smallestTapPixels);
        EXPECT_GE(rect.Size().y, screen.smallestTapPixels);
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const UiRect other = *RectTransform::Of(buttons[j]->gameObject()).ScreenRect();
            EXPECT_FALSE(Overlap(rect, other)) << "overlaps " << buttons[j]->gameObject().Name();
        }
        if (const Text* caption = InterfaceWidgets::CaptionOf(*buttons[i])) {
            const float width =
                static_cast<float>(caption->GetText().size()) * caption->FontSize() * kGlyphWidth;
            EXPECT_LE(width, caption->Rect().Size().x) << "caption \"" << caption->GetText() << "\"";
        }
    }
}

// Every text the canvas draws large enough to read and on screen; returns how many it draws.
inline int ExpectTextsReadableOnScreen(const Canvas& canvas, const ScreenShape& screen = kPhoneShape) {
    const UiDrawList list = CollectDrawList(canvas);
    int texts = 0;
    for (const UiDrawItem& item : list.items) {
        if (item.kind != UiDrawKind::Text)
            continue;
        ++texts;
        SCOPED_TRACE(item.name);
        EXPECT_GE(item.fontPixelSize, screen.smallestReadablePixels);
        EXPECT_GE(item.screenRect.min.x, screen.rect.min.x);
        EXPECT_LE(item.screenRect.max.x, screen.rect.max.x);
        EXPECT_GE(item.screenRect.min.y, screen.rect.min.y);
        EXPECT_LE(item.screenRect.max.y, screen.rect.max.y);
    }
    return texts;
}

// The width of a label's widest line; an inline picture takes about one font size.
inline float WidestLine(const Text& label) {
    float widest = 0;
    float line = 0;
    for (const TextRun& run : label.Runs()) {
        if (run.kind == TextRunKind::LineBreak)
            line = 0;
        else if (run.kind == TextRunKind::Icon)
            line += label.FontSize();
        else
            line += static_cast<float>(run.text.size()) * kGlyphWidth * label.FontSize();
        widest = std::max(widest, line);
    }
    return widest;
}

// Every label below `root` with its widest line fitting its width.
inline void ExpectLinesFit(const GameObject& root) {
    for (const Text* label : root.GetComponentsInChildren<Text>()) {
        SCOPED_TRACE(label->gameObject().Name() + ": " + label->GetText());
        EXPECT_LE(WidestLine(*label), label->Rect().Size().x);
    }
}

}  // namespace orc::game::testing
