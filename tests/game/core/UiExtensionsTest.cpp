#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/core/ComponentExtensions.h"

namespace orc::game {
namespace {

// Two buttons on the same spot of a canvas: a window's button in front of one behind the window.
class UiExtensionsTest : public ::testing::Test {
protected:
    UiExtensionsTest() {
        world.Build([&] {
            GameObject& canvas = CreateCanvas(world, "Canvas");
            behind = &CreateButton(canvas, "Behind", "Slot");
            RectTransform::Of(behind->gameObject()).Place({0.5f, 0.5f}, {0, 0}, {300, 200});
            GameObject& window = CreateUiObject(canvas, "Window");
            RectTransform::Of(window).Stretch();
            group = window.AddComponent<CanvasGroup>();
            front = &CreateButton(window, "Front", "Upgrade");
            RectTransform::Of(front->gameObject()).Place({0.5f, 0.5f}, {0, 0}, {300, 200});
        });
        behindTapped = behind->OnClick().AddListener([this] { taps.push_back("behind"); });
        driver.Frames(1);
    }

    void TapMiddle() { world.System<EventSystem>().Tap({540, 960}); }

    World world;
    FrameDriver driver{world};
    Button* behind = nullptr;
    Button* front = nullptr;
    CanvasGroup* group = nullptr;
    std::vector<std::string> taps;
    ScopedConnection behindTapped;
};

TEST_F(UiExtensionsTest, RegisteringAButtonLeavesExactlyThatOneHandler) {
    ScopedConnection oldHandler = front->OnClick().AddListener([this] { taps.push_back("old"); });
    ScopedConnection olderHandler = front->OnClick().AddListener([this] { taps.push_back("older"); });
    ButtonExtensions::RegisterButton(*front, [this] { taps.push_back("first"); });
    ButtonExtensions::RegisterButton(*front, [this] { taps.push_back("second"); });
    EXPECT_EQ(front->OnClick().ListenerCount(), 1u);
    TapMiddle();
    EXPECT_EQ(taps, std::vector<std::string>{"second"});
}

TEST_F(UiExtensionsTest, AnOverriddenPictureKeepsTheBasePictureAndTheTintGoesToTheImage) {
    ButtonExtensions::OverrideSprite(*front, "Locked");
    EXPECT_EQ(front->TargetImage()->ShownSprite(), "Locked");
    EXPECT_EQ(front->TargetImage()->Sprite(), "Upgrade");
    front->TargetImage()->ClearOverrideSprite();
    EXPECT_EQ(front->TargetImage()->ShownSprite(), "Upgrade");

    const Color grey = Color::Rgb(128, 128, 128);
    ButtonExtensions::SetButtonColor(*front, grey);
    EXPECT_EQ(front->TargetImage()->GetColor(), grey);
}

TEST_F(UiExtensionsTest, ALockedGroupIgnoresTapsAndLetsThemThroughToWhatLiesBelow) {
    int frontPresses = 0;
    ButtonExtensions::RegisterButton(*front, [&] { ++frontPresses; });

    CanvasGroupExtensions::LockGroup(*group);
    TapMiddle();
    EXPECT_FALSE(front->Press());
    EXPECT_EQ(frontPresses, 0);
    EXPECT_EQ(taps, std::vector<std::string>{"behind"});

    CanvasGroupExtensions::UnlockGroup(*group);
    TapMiddle();
    EXPECT_EQ(frontPresses, 1);
    EXPECT_EQ(taps, std::vector<std::string>{"behind"}) << "the window shields what is behind it again";
}

TEST_F(UiExtensionsTest, SettingAComponentInactiveHidesItsWholeObject) {
    ComponentExtensions::SetActive(*group, false);
    EXPECT_FALSE(group->gameObject().ActiveSelf());
    EXPECT_FALSE(front->gameObject().ActiveInHierarchy());
    TapMiddle();
    EXPECT_EQ(taps, std::vector<std::string>{"behind"});

    ComponentExtensions::SetActive(static_cast<Component*>(nullptr), false);  // a missing part is skipped
    ComponentExtensions::SetActive(group, true);
    EXPECT_TRUE(front->gameObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace orc::game
