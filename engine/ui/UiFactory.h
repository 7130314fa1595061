#pragma once

#include <string>

#include "engine/core/Math.h"

namespace orc {

class Button;
class GameObject;
class Image;
class Text;
class World;

// Short-hands for building interfaces in code. Each element gets a RectTransform; place it
// with RectTransform::Place or Stretch.

// A screen-space canvas scaled from the 1080x1920 reference layout.
GameObject& CreateCanvas(World& world, std::string name = "Canvas", int sortOrder = 0);
// A world-space canvas of `size` canvas units, each `worldUnitsPerCanvasUnit` large in the world.
GameObject& CreateWorldCanvas(World& world, std::string name, Vec2 size, float worldUnitsPerCanvasUnit,
                              GameObject* parent = nullptr);
// An empty element (a panel, a group to fade) under `parent`.
GameObject& CreateUiObject(GameObject& parent, std::string name);
Image& CreateImage(GameObject& parent, std::string name, std::string sprite = {});
Text& CreateText(GameObject& parent, std::string name, std::string text = {});
// A button with an image as its target graphic.
Button& CreateButton(GameObject& parent, std::string name, std::string sprite = {});

}  // namespace orc
