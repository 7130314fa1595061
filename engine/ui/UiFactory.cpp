/*
 * Builds interface objects in a fixed order: create the object, give it a RectTransform, then add
 * and set up its components. The element helpers build on one another, CreateButton on
 * CreateImage, and CreateImage and CreateText on CreateUiObject, so a change to CreateUiObject
 * reaches them all.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace orc {

GameObject& CreateCanvas(World& world, std::string name, int sortOrder) {
    GameObject& object = world.CreateObject(std::move(name));
    // The result is unused; the call is made to give the object its RectTransform, here before the
    // Canvas is added.
    RectTransform::Of(object);
    object.AddComponent<Canvas>()->SetSortOrder(sortOrder);
    object.AddComponent<CanvasScaler>();
    return object;
}

GameObject& CreateWorldCanvas(World& world, std::string name, Vec2 size, float worldUnitsPerCanvasUnit,
                              GameObject* parent) {
    GameObject& object =
        world.CreateObject(std::move(name), parent != nullptr ? &parent->transform() : nullptr);
    RectTransform::Of(object);
    auto* canvas = object.AddComponent<Canvas>();
    canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    canvas->SetWorldSize(size);
    // The uniform scale converts canvas units to world units: a canvas 200 units wide at 0.01
    // spans 2 world units, times the scale of its parents.
    object.transform().SetLocalScale(
        {worldUnitsPerCanvasUnit, worldUnitsPerCanvasUnit, worldUnitsPerCanvasUnit});
    return object;
}

GameObject& CreateUiObject(GameObject& parent, std::string name) {
    GameObject& object = parent.world().CreateObject(std::move(name), &parent.transform());
    RectTransform::Of(object);
    return object;
}

Image& CreateImage(GameObject& parent, std::string name, std::string sprite) {
    auto* image = CreateUiObject(parent, std::move(name)).AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    return *image;
}

Text& CreateText(GameObject& parent, std::string name, std::string text) {
    auto* label = CreateUiObject(parent, std::move(name)).AddComponent<Text>();
    label->SetText(std::move(text));
    return *label;
}

Button& CreateButton(GameObject& parent, std::string name, std::string sprite) {
    Image& image = CreateImage(parent, std::move(name), std::move(sprite));
    auto* button = image.gameObject().AddComponent<Button>();
    // Named explicitly, so the target does not depend on which Graphic a lookup on the object
    // finds.
    button->SetTargetGraphic(&image);
    return *button;
}

}  // namespace orc
