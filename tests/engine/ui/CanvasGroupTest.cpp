/*
 * Checks how the alpha and switches of nested canvas groups combine for an element below them. The
 * cases change two groups on a Window, Panel, Leaf chain and ask CanvasGroup::EffectOn for the
 * result at different depths.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace orc {
namespace {

using testing_ui::UiTest;

class CanvasGroupTest : public UiTest {
protected:
    CanvasGroupTest() {
        windowGroup = window.AddComponent<CanvasGroup>();
        panelGroup = panel.AddComponent<CanvasGroup>();
    }
    // Declaration order matters: each object is the parent of the next, and all three exist before
    // the constructor body adds the groups.
    GameObject& window = CreateUiObject(canvasObject, "Window");
    GameObject& panel = CreateUiObject(window, "Panel");
    GameObject& leaf = CreateUiObject(panel, "Leaf");
    CanvasGroup* windowGroup;
    CanvasGroup* panelGroup;
};

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndAndTheirSwitches) {
    windowGroup->SetAlpha(0.5f);
    panelGroup->SetAlpha(0.4f);
    // 0.5 * 0.4 = 0.2 for the leaf, while the window is untouched by the group below it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(leaf).alpha, 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(window).alpha, 0.5f);

    EXPECT_TRUE(CanvasGroup::EffectOn(leaf).interactable);
    windowGroup->SetInteractable(false);  // a locked window locks everything in it
    EXPECT_FALSE(CanvasGroup::EffectOn(leaf).interactable);
    EXPECT_TRUE(CanvasGroup::EffectOn(leaf).blocksRaycasts);
    panelGroup->SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::EffectOn(leaf).blocksRaycasts);
    EXPECT_TRUE(CanvasGroup::EffectOn(window).blocksRaycasts);
}

TEST_F(CanvasGroupTest, IgnoringParentsStartsAfreshAndDisabledGroupsDoNothing) {
    windowGroup->SetAlpha(0.5f);
    windowGroup->SetInteractable(false);
    windowGroup->SetBlocksRaycasts(false);
    panelGroup->SetAlpha(0.8f);
    panelGroup->SetIgnoreParentGroups(true);
    const GroupEffect effect = CanvasGroup::EffectOn(leaf);
    EXPECT_FLOAT_EQ(effect.alpha, 0.8f);
    EXPECT_TRUE(effect.interactable);
    EXPECT_TRUE(effect.blocksRaycasts);

    panelGroup->SetIgnoreParentGroups(false);
    panelGroup->SetEnabled(false);
    // With the panel's group disabled, the window's 0.5 alone remains.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(leaf).alpha, 0.5f);
    EXPECT_FALSE(CanvasGroup::EffectOn(leaf).interactable);
}

TEST_F(CanvasGroupTest, AlphaStaysBetweenZeroAndOne) {
    windowGroup->SetAlpha(1.7f);
    EXPECT_FLOAT_EQ(windowGroup->Alpha(), 1);
    windowGroup->SetAlpha(-0.2f);
    EXPECT_FLOAT_EQ(windowGroup->Alpha(), 0);
    // NaN compares false with both limits, so a plain clamp would let it through.
    windowGroup->SetAlpha(std::nanf(""));
    EXPECT_FLOAT_EQ(windowGroup->Alpha(), 0);
}

}  // namespace
}  // namespace orc
