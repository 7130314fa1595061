#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/buildings/NewBuildingRow.h"
#include "tests/game/ui/buildings/BuildingWindowsTestSupport.h"

namespace orc::game {
namespace {

using testing::BuildingWindowsTest;
using Unit = Enums::UnitNames;

constexpr float kSmallestReadablePixels = 18;
constexpr float kSmallestTapPixels = 48;
// A generous average glyph width, in font sizes, for checking that one-line texts fit.
constexpr float kGlyphWidth = 0.55f;

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Both windows at their fullest on the smallest portrait phone they are made for.
class BuildingWindowsLayoutTest : public BuildingWindowsTest {
protected:
    void ExpectTappableAndApart(const GameObject& window) {
        const UiRect screen{{0, 0}, {540, 960}};
        std::vector<const Button*> buttons;
        for (const Button* button : window.GetComponentsInChildren<Button>()) {
            if (button->gameObject().Name() != "CloseWindowArea")
                buttons.push_back(button);
        }
        ASSERT_FALSE(buttons.empty());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(buttons[i]->gameObject().Name() + " #" + std::to_string(i));
            const UiRect rect = *RectTransform::Of(buttons[i]->gameObject()).ScreenRect();
            EXPECT_GE(rect.min.x, screen.min.x);
            EXPECT_GE(rect.min.y, screen.min.y);
            EXPECT_LE(rect.max.x, screen.max.x);
            EXPECT_LE(rect.max.y, screen.max.y);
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

    // Every label of the window readable, on screen and its widest line fitting its width.
    void ExpectReadable(const GameObject& window) {
        const UiDrawList list = CollectDrawList(*window.GetComponentInParent<Canvas>());
        int labels = 0;
        for (const UiDrawItem& item : list.items) {
            if (item.kind != UiDrawKind::Text)
                continue;
            ++labels;
            SCOPED_TRACE(item.name);
            EXPECT_GE(item.fontPixelSize, kSmallestReadablePixels);
            EXPECT_GE(item.screenRect.min.x, 0);
            EXPECT_LE(item.screenRect.max.x, 540);
            EXPECT_GE(item.screenRect.min.y, 0);
            EXPECT_LE(item.screenRect.max.y, 960);
        }
        EXPECT_GT(labels, 3);
        for (const Text* label : window.GetComponentsInChildren<Text>()) {
            SCOPED_TRACE(label->gameObject().Name() + ": " + label->GetText());
            EXPECT_LE(WidestLine(*label), label->Rect().Size().x);
        }
    }

    // An inline picture takes about one font size.
    static float WidestLine(const Text& label) {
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
};

TEST_F(BuildingWindowsLayoutTest, TheBuildWindowWithEveryTypeFitsAPhone) {
    BuildWindow().SetUnlockedUnitsSource([] {
        return std::vector<Unit>{Unit::Priest,      Unit::Mage,      Unit::Infantry, Unit::Knight,
                                 Unit::Crossbowman, Unit::Swordsman, Unit::Archer};
    });
    // The dearest prices the window shows in a level: a fourth building of a type.
    SetWoodAndStone(100000, 100000);
    TapEmptySlot(1);
    SettleFades();
    ASSERT_EQ(BuildWindow().Rows().size(), 7u);
    BuildWindow().Rows().back()->BuildingWoodCostText()->SetText("<sprite name=\"Wood\"> 38.4k");
    BuildWindow().Rows().back()->BuildingStoneCostText()->SetText("<sprite name=\"Stone\"> 7680");
    ExpectTappableAndApart(BuildWindow().gameObject());
    ExpectReadable(BuildWindow().gameObject());
}

TEST_F(BuildingWindowsLayoutTest, TheUpgradeWindowFitsAPhone) {
    TapEmptySlot(1);
    SettleFades();
    Tap(BuildWindow().Rows().front()->BuildButton());
    SettleFades();
    TapBuilding(*Slot(1).GetBuilding());
    SettleFades();
    ASSERT_TRUE(UpgradeWindow().IsVisible());
    ExpectTappableAndApart(UpgradeWindow().gameObject());
    ExpectReadable(UpgradeWindow().gameObject());
}

}  // namespace
}  // namespace orc::game
