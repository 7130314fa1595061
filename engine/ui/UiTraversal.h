#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutFrame.h"
#include "engine/ui/UiRect.h"

namespace orc {

class Canvas;
class GameObject;
class World;

// One active object below a canvas, with what its ancestors give it.
struct UiVisit {
    GameObject* object = nullptr;
    LayoutFrame frame;
    GroupEffect group;
    std::optional<UiRect> clip;  // canvas units; absent when no mask applies
};

// The active objects of a root canvas in draw order: parents before their children, siblings
// in order, so later siblings are drawn over (and hit before) earlier ones.
void VisitCanvas(const Canvas& canvas, const std::function<void(const UiVisit&)>& visit);

// The enabled root canvases on active objects, bottom to top: world-space canvases first,
// then by sort order; equal orders keep scene order (the later one on top).
std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world);

}  // namespace orc
