/*
 * Runs a pooled loot chest from spawn to pickup. A spawn call empties the chest, stores the new
 * contents and then picks the look; a click must pass the pool and guard checks before anything
 * opens. Opening grants the contents, shows the results and returns the chest to its pool last.
 * The contents are cleared at the next spawn, not on return, so the pool check is what keeps a
 * returned chest from paying out twice.
 */
#include "game/items/PickUpLoot.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderable.h"
#include "game/battle/CombatController.h"
#include "game/battle/ObjectPool.h"
#include "game/core/GlobalControl.h"
#include "game/core/Randomizer.h"
#include "game/items/GuardedChestTextAnimation.h"
#include "game/items/PickUpEffect.h"

namespace orc::game {

namespace {

// Mob chests give items of level 1 or 2.
constexpr int kLowestItemLevel = 1;
constexpr int kItemLevelsAbove = 3;

Inventory* HubInventory() {
    return GlobalControl::HasInstance() ? GlobalControl::Instance()->GetInventory() : nullptr;
}

}  // namespace

void PickUpLoot::SetChestGuardedText(GuardedChestTextAnimation* text) {
    _chestGuardedText = text;
}

void PickUpLoot::ResetObject() {
    PooledObject::ResetObject();
    _isAnimationPlaying = false;
    if (GuardedChestTextAnimation* text = _chestGuardedText.Get())
        text->Hide();
}

void PickUpLoot::InitChest(Vec3 position) {
    _items.clear();
    _cards.clear();
    transform().SetPosition(position);
}

void PickUpLoot::SpawnChestWithItems(Vec3 position, std::vector<const ItemSchema*> items) {
    InitChest(position);
    _items = std::move(items);
    ShowLook();
}

void PickUpLoot::SpawnChestWithUnitCards(Vec3 position, CardCounts cards) {
    InitChest(position);
    _cards = std::move(cards);
    ShowLook();
}

void PickUpLoot::ShowLook() {
    // Reads the contents, so it must run after they are stored. Cards alone give the card look; a
    // chest with items, or with nothing, gets the item look.
    if (Renderable* look = _look.Get())
        look->SetLook(_items.empty() && !_cards.empty() ? kCardChestLook : kItemChestLook);
}

void PickUpLoot::OnPointerClick(const PointerEventData&) {
    TryPickupLoot();
}

bool PickUpLoot::CanPickUpLoot() {
    // Only asked on a tap, so the buffer lives on the stack rather than in every pooled chest.
    std::array<Collider*, kMaxGuards> guards;
    const int count = world().System<PhysicsWorld>().OverlapSphere(
        transform().Position(), kGuardRadius, LayerMask::Of({kEnemiesLayer}), guards.data(), kMaxGuards);
    // The buffer starts uninitialised, so only its first count entries may be read.
    for (int i = 0; i < count; ++i) {
        // The collider may sit on a child of the fighter, so the search climbs through the
        // parents. A collider without a fighter, or with a dead one, does not block the chest.
        const CombatController* guard =
            guards[static_cast<std::size_t>(i)]->gameObject().GetComponentInParent<CombatController>();
        if (guard != nullptr && guard->IsAlive())
            return false;
    }
    return true;
}

void PickUpLoot::TryPickupLoot() {
    if (IsInPool())
        return;
    if (!CanPickUpLoot()) {
        if (_isAnimationPlaying)
            return;
        GuardedChestTextAnimation* text = _chestGuardedText.Get();
        if (text == nullptr)
            return;
        // Set before the call, so that the flag still ends up false if the callback runs at once.
        _isAnimationPlaying = true;
        text->ShowAnimation([this] { _isAnimationPlaying = false; });
        return;
    }
    OpenChest();
}

void PickUpLoot::OpenChest() {
    // Both checks come before the first grant, so a chest is refused whole and never half
    // credited. A chest with cards alone needs no inventory, because the item loop then does not
    // run.
    Inventory* inventory = HubInventory();
    // Nowhere to put what the chest holds: it stays rather than lose it.
    if (!_items.empty() && inventory == nullptr) {
        Log::Warning("A loot chest cannot be opened without the player's inventory");
        return;
    }
    if (!_cards.empty() && LootCards::Collection() == nullptr) {
        Log::Warning("A card chest cannot be opened without the unit card collection");
        return;
    }
    std::vector<ItemInstance> gained;
    for (const ItemSchema* schema : _items) {
        const int level = Randomizer::GetRandomNumber(kLowestItemLevel, kItemLevelsAbove);
        gained.push_back(inventory->AddItem(ItemInstance(schema, level)));
    }
    for (const auto& [unit, amount] : _cards)
        LootCards::GrantCards(unit, amount);
    if (!_pickUpEffectTemplate.IsNull()) {
        if (auto* effect = GetPooledInstance<PickUpEffect>(_pickUpEffectTemplate, false))
            effect->ShowEffect(transform().Position());
    }
    if (GlobalControl::HasInstance())
        GlobalControl::Instance()->FlashLoot(gained, _cards);
    if (GuardedChestTextAnimation* text = _chestGuardedText.Get())
        text->Hide();
    _isAnimationPlaying = false;
    ReturnToPool();
}

}  // namespace orc::game
