#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/UiTraversal.h"

namespace orc {
namespace {

using testing_ui::UiTest;

// The canvases are kept in a list as they come and go, not found by walking the scene: these cases
// change the scene under the list and check the order still follows the scene.
class CanvasOrderTest : public UiTest {
protected:
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        for (const Canvas* c : RootCanvasesInDrawOrder(world))
            names.push_back(c->gameObject().Name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(CanvasOrderTest, FollowsActivationEnablingDestructionAndNesting) {
    GameObject& hud = CreateCanvas(world, "Hud");
    GameObject& popups = CreateCanvas(world, "Popups", 5);
    GameObject& unit = world.CreateObject("Unit");
    CreateWorldCanvas(world, "Bar", {100, 10}, 0.01f, &unit);
    EXPECT_EQ(Order(), (Names{"Bar", "Canvas", "Hud", "Popups"}));

    unit.SetActive(false);
    hud.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Order(), (Names{"Canvas", "Popups"}));

    // Back in their scene places, not at the end.
    hud.GetComponent<Canvas>()->SetEnabled(true);
    unit.SetActive(true);
    EXPECT_EQ(Order(), (Names{"Bar", "Canvas", "Hud", "Popups"}));

    // A canvas moved under another one draws as part of it; moved out again, it is a root again.
    popups.transform().SetParent(&hud.transform());
    EXPECT_EQ(Order(), (Names{"Bar", "Canvas", "Hud"}));
    popups.transform().SetParent(nullptr);
    EXPECT_EQ(Order(), (Names{"Bar", "Canvas", "Hud", "Popups"}));

    // Gone from the moment it is destroyed, and for good once removed.
    world.Destroy(*hud.GetComponent<Canvas>());
    EXPECT_EQ(Order(), (Names{"Bar", "Canvas", "Popups"}));
    frames.Frames(1);
    world.Destroy(unit);
    frames.Frames(1);
    EXPECT_EQ(Order(), (Names{"Canvas", "Popups"}));
}

TEST_F(CanvasOrderTest, EqualSortOrdersKeepSceneOrderWhenTheSceneIsRearranged) {
    GameObject& first = CreateCanvas(world, "First");
    GameObject& second = CreateCanvas(world, "Second");
    GameObject& holder = world.CreateObject("Holder");
    GameObject& nested = CreateCanvas(world, "Nested");
    nested.transform().SetParent(&holder.transform());
    EXPECT_EQ(Order(), (Names{"Canvas", "First", "Second", "Nested"}));

    // Nothing is enabled or disabled here: only the scene's order changes.
    second.transform().SetAsFirstSibling();
    holder.transform().SetSiblingIndex(1);
    EXPECT_EQ(Order(), (Names{"Second", "Nested", "Canvas", "First"}));

    // Sort orders still come first.
    first.GetComponent<Canvas>()->SetSortOrder(-1);
    EXPECT_EQ(Order(), (Names{"First", "Second", "Nested", "Canvas"}));
}

}  // namespace
}  // namespace orc
