/*
 * Finds the graphics under a screen point, topmost first. RaycastUI goes through the root canvases
 * from the last drawn to the first, gathers each canvas's hits in visit order and appends them
 * reversed. An object gives at most one hit per visit, through its first enabled raycast target,
 * and its rectangle is cut to the clip before the test. Screen-space rectangles are scaled to
 * pixels, while world-space ones are projected corner by corner and tested as a quadrilateral.
 */
#include "engine/ui/UiRaycast.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace orc {
namespace {

// Positive when p is left of the line from a to b (y up), negative when right, zero on it: (0,0),
// (1,0) and (0,1) give 1.
float CrossZ(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside (or on the edge of) a convex quadrilateral given in order, either winding.
bool InsideQuad(const std::array<Vec2, 4>& q, Vec2 p) {
    // A point inside is on the same side of all four edges; a zero sets neither flag, which is why
    // points on an edge count.
    bool anyPositive = false, anyNegative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const float c = CrossZ(q[i], q[(i + 1) % 4], p);
        anyPositive |= c > 0;
        anyNegative |= c < 0;
    }
    return !(anyPositive && anyNegative);
}

bool RectCatchesPoint(const Canvas& canvas, const UiRect& rect, Vec2 screenPoint) {
    if (rect.IsEmpty())
        return false;
    if (!canvas.IsWorldSpace())
        return rect.Scaled(canvas.ScaleFactor()).Contains(screenPoint);
    std::array<Vec2, 4> quad;
    // Listed around the outline, since InsideQuad joins neighbours; another order would make the
    // edges cross.
    const std::array<Vec2, 4> corners{rect.min, Vec2{rect.min.x, rect.max.y}, rect.max,
                                      Vec2{rect.max.x, rect.min.y}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto onScreen = canvas.CanvasPointToScreen(corners[i]);
        // One corner without a screen position rules out the whole rectangle, even if the rest of
        // it is in view.
        if (!onScreen)
            return false;
        quad[i] = *onScreen;
    }
    return InsideQuad(quad, screenPoint);
}

Graphic* CatchingGraphic(const GameObject& object) {
    for (Graphic* g : object.GetComponents<Graphic>()) {
        if (g->Enabled() && g->RaycastTarget())
            return g;
    }
    return nullptr;
}

}  // namespace

std::vector<UiRaycastHit> RaycastUI(const World& world, Vec2 screenPoint) {
    std::vector<UiRaycastHit> hits;
    const std::vector<Canvas*> canvases = RootCanvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        std::vector<UiRaycastHit> inCanvas;
        VisitCanvas(*canvas, [&](const UiVisit& v) {
            if (!v.group.blocksRaycasts)
                return;
            Graphic* graphic = CatchingGraphic(*v.object);
            if (graphic == nullptr)
                return;
            UiRect rect = v.frame.CanvasRect();
            if (v.clip)
                rect = rect.Intersect(*v.clip);
            if (!RectCatchesPoint(*canvas, rect, screenPoint))
                return;
            inCanvas.push_back({v.object, graphic, canvas});
        });
        // Later visits are drawn over earlier ones, so reversing puts the topmost hit first.
        hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

}  // namespace orc
