#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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
// A generous average glyph width, in font sizes, for checking that one-line texts fit.
constexpr float kGlyphWidth = 0.55f;

inline bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Every button below `root` (the area around a window aside) on screen, large enough for a finger,
// clear of the others, and with its caption fitting on one line.
inline void ExpectTappableAndApart(const GameObject& root) {
    std::vector<const Button*> buttons;
    for (const Button* button : root.GetComponentsInChildren<Button>()) {
        if (button->gameObject().Name() != "CloseWindowArea")
            buttons.push_back(button);
    }
    ASSERT_FALSE(buttons.empty());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(buttons[i]->gameObject().Name() + " #" + std::to_string(i));
        const UiRect rect = *RectTransform::Of(buttons[i]->gameObject()).ScreenRect();
        EXPECT_GE(rect.min.x, kPhoneScreen.min.x);
        EXPECT_GE(rect.min.y, kPhoneScreen.min.y);
        EXPECT_LE(rect.max.x, kPhoneScreen.max.x);
        EXPECT_LE(rect.max.y, kPhoneScreen.max.y);
        EXPECT_GE(rect.Size().x, kSmallestTapPixels);
        EXPECT_GE(rect.Size().y, kSmallestTapPixels);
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
inline int ExpectTextsReadableOnScreen(const Canvas& canvas) {
    const UiDrawList list = CollectDrawList(canvas);
    int texts = 0;
    for (const UiDrawItem& item : list.items) {
        if (item.kind != UiDrawKind::Text)
            continue;
        ++texts;
        SCOPED_TRACE(item.name);
        EXPECT_GE(item.fontPixelSize, kSmallestReadablePixels);
        EXPECT_GE(item.screenRect.min.x, kPhoneScreen.min.x);
        EXPECT_LE(item.screenRect.max.x, kPhoneScreen.max.x);
        EXPECT_GE(item.screenRect.min.y, kPhoneScreen.min.y);
        EXPECT_LE(item.screenRect.max.y, kPhoneScreen.max.y);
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
