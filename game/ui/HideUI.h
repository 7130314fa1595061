#pragma once

#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace orc::game {

// Takes the listed interface away while a level's intro flight plays and brings it back after.
class HideUI : public Component {
public:
    void SetItemsToHide(std::vector<Ref<GameObject>> items) { itemsToHide = std::move(items); }
    void AddItemToHide(GameObject& item) { itemsToHide.emplace_back(&item); }
    const std::vector<Ref<GameObject>>& ItemsToHide() const { return itemsToHide; }

    void Hide();
    void Show();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetItemsActive(bool active);

    std::vector<Ref<GameObject>> itemsToHide;
    ScopedConnection _cinematicsStarted;
    ScopedConnection _cinematicsStopped;
};

}  // namespace orc::game
