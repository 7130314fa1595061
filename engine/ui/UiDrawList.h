#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace orc {

class World;

enum class UiDrawKind { Image, Text };

struct UiDrawTextRun {
    TextRun run;
    SpriteInfo icon;  // Icon runs: the resolved picture
};

// One thing to draw, in draw order within its canvas. Plain values: the renderer needs no
// access to the components.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    ObjectId object;
    std::string name;

    UiRect canvasRect;                 // canvas units
    std::optional<UiRect> canvasClip;  // canvas units; draw only inside it
    // Screen-space canvases: the same in pixels (origin lower left, y up).
    UiRect screenRect;
    std::optional<UiRect> screenClip;
    // World-space canvases: the rectangle's corners in the world (lower left, upper left,
    // upper right, lower right).
    std::array<Vec3, 4> worldCorners{};
    // How much the element is scaled relative to its canvas (pulse and pop animations);
    // font sizes in canvas units are multiplied by it and the canvas's scale factor.
    float contentScale = 1;

    Color color;  // final tint: graphic colour x control state tint, alpha x every group's opacity

    // Image
    SpriteInfo sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    int fillOrigin = 0;  // within the method's range: 0..1 linear, 0..3 radial
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Text
    std::vector<UiDrawTextRun> runs;
    float fontSize = 0;       // canvas units
    float fontPixelSize = 0;  // screen-space canvases: pixels
    TextAlignment alignment = TextAlignment::Center;
};

struct UiDrawList {
    ObjectId canvas;
    std::string name;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    float scaleFactor = 1;  // canvas units to pixels (screen-space)
    Vec2 canvasSize{};
    std::vector<UiDrawItem> items;
};

// The visible elements of a root canvas in draw order (later items over earlier ones).
// Inactive objects, disabled graphics, fully transparent or fully clipped elements are left out.
// Sprites are resolved through the world's SpriteRegistry.
UiDrawList CollectDrawList(const Canvas& canvas);
// Every root canvas, bottom to top.
std::vector<UiDrawList> CollectDrawLists(World& world);

}  // namespace orc
