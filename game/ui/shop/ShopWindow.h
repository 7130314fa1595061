#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/WindowBehaviour.h"
#include "game/ui/shop/ShopController.h"

namespace orc::game {

// The shop: one tab per category and the cards of the current category in a list that scrolls.
// Opening it, or choosing a tab, shows the current category from its start with its cards up to
// date; the current tab cannot be pressed.
class ShopWindow : public WindowBehaviour<ShopWindow> {
public:
    using WindowBehaviour<ShopWindow>::ShowWindow;

    void ShowWindow() override;
    void RefreshWindow();
    void SwitchCategory(int categoryIndex);

    int CurrentCategoryIndex() const { return _currentCatergoryIndex; }
    const std::vector<Ref<Button>>& TabsButtons() const { return _tabsButtons; }
    const std::vector<Ref<ShopController>>& ProductsPerCategory() const { return _productsPerCategory; }
    ScrollRect* Scrollbar() const { return _scrollbar.Get(); }

    // --- Authored parts, set before the window wakes ---------------------------------------------
    void SetTabsButtons(std::vector<Ref<Button>> tabs) { _tabsButtons = std::move(tabs); }
    void SetProductsPerCategory(std::vector<Ref<ShopController>> categories) {
        _productsPerCategory = std::move(categories);
    }
    void SetScrollbar(ScrollRect* scroll) { _scrollbar = scroll; }
    // The tab colours: the current one stands out from the others.
    void SetTabColors(Color normal, Color current) {
        _tabColor = normal;
        _currentTabColor = current;
    }

protected:
    void Awake() override;

private:
    void RegisterTabsButtons();
    void SetupTabsButtons();

    std::vector<Ref<Button>> _tabsButtons;
    std::vector<Ref<ShopController>> _productsPerCategory;
    Ref<ScrollRect> _scrollbar;
    int _currentCatergoryIndex = 0;
    Color _tabColor = Color::White();
    Color _currentTabColor = Color::White();
};

}  // namespace orc::game
