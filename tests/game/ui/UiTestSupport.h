#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/items/SelectItemWindow.h"
#include "game/items/UpgradeItemWindow.h"
#include "game/ui/BottomBar.h"
#include "game/ui/LevelInfoWindow.h"
#include "game/ui/OKPopupWindow.h"
#include "game/ui/OkPopupWithImage.h"
#include "game/ui/PanelBetaWindow.h"
#include "game/ui/RateUsWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/VictoryScreen.h"
#include "game/ui/YesNoPopupWindow.h"
#include "game/ui/items/CollectionsWindow.h"
#include "game/ui/items/InventoryWindow.h"
#include "game/ui/rewards/DailyLoginWindow.h"
#include "game/ui/shop/ShopWindow.h"
#include "game/ui/units/CardsWindow.h"
#include "game/ui/units/UnitInfoWindow.h"
#include "game/ui/units/UpgradeUnitsWindow.h"

namespace orc::game::testing {

// Every window type as a fresh process has it: no instance yet, not quitting.
inline void ResetWindowSingletons() {
    YesNoPopupWindow::ResetClassStateForTests();
    OKPopupWindow::ResetClassStateForTests();
    OkPopupWithImage::ResetClassStateForTests();
    BottomBar::ResetClassStateForTests();
    UpgradeUnitsWindow::ResetClassStateForTests();
    CardsWindow::ResetClassStateForTests();
    UnitInfoWindow::ResetClassStateForTests();
    VictoryScreen::ResetClassStateForTests();
    LevelInfoWindow::ResetClassStateForTests();
    SettingsWindow::ResetClassStateForTests();
    RateUsWindow::ResetClassStateForTests();
    PanelBetaWindow::ResetClassStateForTests();
    InventoryWindow::ResetClassStateForTests();
    CollectionsWindow::ResetClassStateForTests();
    DailyLoginWindow::ResetClassStateForTests();
    ShopWindow::ResetClassStateForTests();
    UpgradeItemWindow::ResetClassStateForTests();
    SelectItemWindow::ResetClassStateForTests();
}

// A player's tap on the middle of a button, through the event system. False when the button is
// not on screen (nothing to tap).
inline bool TapOn(World& world, const Button& button) {
    const std::optional<UiRect> rect = RectTransform::Of(button.gameObject()).ScreenRect();
    if (!rect || !button.gameObject().ActiveInHierarchy())
        return false;
    world.System<EventSystem>().Tap(rect->Center());
    return true;
}

// A world of its own with an in-memory store, driven a frame at a time.
class InterfaceTest : public ::testing::Test {
protected:
    InterfaceTest() { ResetWindowSingletons(); }
    ~InterfaceTest() override {
        world.Shutdown();
        ResetWindowSingletons();
    }

    // Long enough for any window fade to finish.
    void SettleFades() { driver.Seconds(0.5); }

    ScopedLogCapture log;
    ScopedPreferenceStore store;
    World world;
    FrameDriver driver{world};
};

}  // namespace orc::game::testing
