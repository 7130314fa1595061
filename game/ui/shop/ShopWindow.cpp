/*
 * Keeps one category index in step with what the shop shows. Opening the window or pressing a tab
 * leads to RefreshWindow, which activates the category at that index, hides the others, rewinds
 * the list and recolours the tabs. Tabs and categories pair up by position, so both lists need the
 * same order.
 */
#include "game/ui/shop/ShopWindow.h"

#include <cstddef>

#include "engine/ui/Image.h"
#include "game/core/ButtonExtensions.h"

namespace orc::game {

void ShopWindow::Awake() {
    WindowBehaviour<ShopWindow>::Awake();
    if (!IsTheInstance())
        return;
    RegisterTabsButtons();
}

void ShopWindow::RegisterTabsButtons() {
    for (std::size_t i = 0; i < _tabsButtons.size(); ++i) {
        // The index is captured by value, so each handler keeps its own; a missing tab is skipped
        // without shifting the indices after it.
        if (Button* tab = _tabsButtons[i].Get())
            ButtonExtensions::RegisterButton(*tab, [this, i] { SwitchCategory(static_cast<int>(i)); });
    }
}

void ShopWindow::ShowWindow() {
    RefreshWindow();
    WindowBehaviour<ShopWindow>::ShowWindow();
}

void ShopWindow::SwitchCategory(int categoryIndex) {
    _currentCatergoryIndex = categoryIndex;
    RefreshWindow();
}

void ShopWindow::RefreshWindow() {
    for (std::size_t i = 0; i < _productsPerCategory.size(); ++i) {
        if (ShopController* category = _productsPerCategory[i].Get())
            category->RefreshShopCards(static_cast<int>(i) == _currentCatergoryIndex);
    }
    // Back to the start of the list, now that it holds the current category only.
    if (ScrollRect* scroll = _scrollbar.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
    SetupTabsButtons();
}

void ShopWindow::SetupTabsButtons() {
    for (std::size_t i = 0; i < _tabsButtons.size(); ++i) {
        Button* tab = _tabsButtons[i].Get();
        if (tab == nullptr)
            continue;
        const bool current = static_cast<int>(i) == _currentCatergoryIndex;
        tab->SetInteractable(!current);
        ButtonExtensions::SetButtonColor(*tab, current ? _currentTabColor : _tabColor);
    }
}

}  // namespace orc::game
