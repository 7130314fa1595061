/*
 * Defines how the treasure chest and its pick-up effect are put together. Register gives the
 * registry one build function per template name, and each function adds components to the root it
 * receives. The chest builder also adds a child canvas for the guarded label and connects the
 * parts through setters, so PickUpLoot is handed its look, effect template and label animation and
 * need not search for them.
 */
#include "game/items/LootTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/camera/Billboard.h"
#include "game/items/GuardedChestTextAnimation.h"
#include "game/items/PickUpEffect.h"
#include "game/items/PickUpLoot.h"
#include "game/ui/InterfaceStyle.h"

namespace orc::game {

namespace {

// The chest model is drawn this much larger than its one-unit design, so that it reads as a chest
// next to the soldiers from the usual camera height.
constexpr float kChestSize = 2.2f;
// Width, height and depth of the tap area. The height equals kChestSize but is a separate value,
// so a change to the chest's size has to be repeated here.
constexpr Vec3 kChestTapBox{2.6f, 2.2f, 2.0f};
// The label floats above the lid.
constexpr Vec3 kGuardedTextPosition{0.0f, 2.6f, 0.0f};
constexpr Vec2 kGuardedTextCanvasSize{640, 90};
// At this scale the 640 by 90 canvas measures 17.92 by 2.52 world units. Changing it resizes the
// backing and the text together.
constexpr float kGuardedTextWorldUnitsPerCanvasUnit = 0.028f;
constexpr float kGuardedTextFontSize = 52;
constexpr float kPickUpEffectSize = 4.0f;
constexpr const char* kGuardedText = "Orcs guard this chest!";

void BuildGuardedText(GameObject& chest, PickUpLoot& loot) {
    GameObject& canvas = CreateWorldCanvas(chest.world(), "GuardedText", kGuardedTextCanvasSize,
                                           kGuardedTextWorldUnitsPerCanvasUnit, &chest);
    canvas.transform().SetLocalPosition(kGuardedTextPosition);
    canvas.AddComponent<Billboard>();
    Image& backing = CreateImage(canvas, "Backing", InterfaceStyle::kButtonSprite);
    backing.Rect().Stretch();
    backing.SetColor(InterfaceStyle::kDimmedBackground);
    // Neither the backing nor the label takes part in raycasts, so the text does not catch taps
    // meant for the chest.
    backing.SetRaycastTarget(false);
    Text& label = CreateText(canvas, "Text", kGuardedText);
    label.Rect().Stretch();
    label.SetFontSize(kGuardedTextFontSize);
    label.SetRaycastTarget(false);
    auto* animation = canvas.AddComponent<GuardedChestTextAnimation>();
    animation->SetText(&label);
    animation->SetBacking(&backing);
    // The chest reaches its label only through this animation, which holds both the text and the
    // backing.
    loot.SetChestGuardedText(animation);
}

void BuildTreasureChest(GameObject& root) {
    auto* look = root.AddComponent<Renderable>(PickUpLoot::kItemChestLook);
    look->SetSize(kChestSize);
    // The centre is raised by half the height, 1.1, so the box spans from 0 to 2.2 above the
    // chest's origin instead of reaching below it.
    root.AddComponent<BoxCollider>(kChestTapBox, Vec3{0.0f, kChestTapBox.y / 2, 0.0f});
    auto* loot = root.AddComponent<PickUpLoot>();
    loot->SetLook(look);
    loot->SetPickUpEffectTemplate(TemplateRef{LootTemplates::kPickUpEffect});
    // This needs the PickUpLoot added above, because it hands the finished animation to it.
    BuildGuardedText(root, *loot);
}

void BuildPickUpEffect(GameObject& root) {
    root.AddComponent<PickUpEffect>();
    root.AddComponent<Renderable>("effect.burst")->SetSize(kPickUpEffectSize);
    auto* effect = root.AddComponent<ParticleEffect>();
    effect->SetDuration(0.6f);
    effect->SetParticleLifetime(0.6f);
}

}  // namespace

void LootTemplates::Register(TemplateRegistry& templates) {
    // LootManager's default chest and the chest's effect refer to these names, so registration has
    // to come before the first chest is made.
    templates.Register(kTreasureChest, BuildTreasureChest);
    templates.Register(kPickUpEffect, BuildPickUpEffect);
}

}  // namespace orc::game
