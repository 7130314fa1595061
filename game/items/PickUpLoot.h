#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Renderable.h"
#include "engine/ui/PointerEvents.h"
#include "game/battle/FighterTags.h"
#include "game/battle/PooledObject.h"
#include "game/items/GuardedChestTextAnimation.h"
#include "game/items/LootCards.h"

namespace orc {
class Collider;
}  // namespace orc

namespace orc::game {

struct ItemSchema;

// A loot chest on the battlefield, holding either items or unit cards. It stays until the player
// taps it open, which works only once no living orc stands within 25 units; until then a tap
// shows the guarded label instead (once at a time). Opening credits everything before the popup
// shows what it was.
class PickUpLoot : public PooledObject, public IPointerClickHandler {
public:
    static constexpr float kGuardRadius = 25.0f;
    static constexpr int kEnemiesLayer = FighterTags::kMobLayer;
    static constexpr int kMaxGuards = 64;
    // Looks of the two kinds of chest.
    static constexpr const char* kItemChestLook = "chest";
    static constexpr const char* kCardChestLook = "chest.card";

    // Authored, before it wakes.
    void SetPickUpEffectTemplate(TemplateRef effect) { _pickUpEffectTemplate = std::move(effect); }
    void SetChestGuardedText(GuardedChestTextAnimation* text);
    void SetLook(Renderable* look) { _look = look; }

    // Empties the chest and puts it at `position`.
    void InitChest(Vec3 position);
    void SpawnChestWithItems(Vec3 position, std::vector<const ItemSchema*> items);
    void SpawnChestWithUnitCards(Vec3 position, CardCounts cards);

    void OnPointerClick(const PointerEventData& eventData) override;
    // True when no living enemy stands within the guard radius.
    bool CanPickUpLoot();
    // Opens the chest, or shows the guarded label.
    void TryPickupLoot();

    const std::vector<const ItemSchema*>& Items() const { return _items; }
    const CardCounts& Cards() const { return _cards; }
    bool IsGuardedTextShowing() const { return _isAnimationPlaying; }
    GuardedChestTextAnimation* ChestGuardedText() const { return _chestGuardedText.Get(); }

    void ResetObject() override;

private:
    void OpenChest();
    void ShowLook();

    std::vector<const ItemSchema*> _items;
    CardCounts _cards;
    TemplateRef _pickUpEffectTemplate;
    Ref<GuardedChestTextAnimation> _chestGuardedText;
    Ref<Renderable> _look;
    bool _isAnimationPlaying = false;
};

}  // namespace orc::game
