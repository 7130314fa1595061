#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace orc {
namespace {

void VisitTree(GameObject& object, const UiVisit& parent, const std::function<void(const UiVisit&)>& visit) {
    if (!object.ActiveInHierarchy())
        return;
    UiVisit here;
    here.object = &object;
    here.frame = ChildFrame(parent.frame, object);
    here.group = CanvasGroup::Apply(parent.group, object);
    here.clip = parent.clip;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
        const UiRect own = here.frame.CanvasRect();
        here.clip = here.clip ? here.clip->Intersect(own) : own;
    }
    visit(here);
    // Copy: a visitor may not reorder children, but a hierarchy change must not crash the walk.
    const std::vector<Transform*> children = object.transform().Children();
    for (Transform* child : children)
        VisitTree(child->gameObject(), here, visit);
}

}  // namespace

void VisitCanvas(const Canvas& canvas, const std::function<void(const UiVisit&)>& visit) {
    GameObject& root = canvas.gameObject();
    if (!root.ActiveInHierarchy())
        return;
    UiVisit top;
    top.object = &root;
    top.frame = CanvasRootFrame(canvas);
    top.group = CanvasGroup::EffectOn(root);
    if (const RectMask* mask = root.GetComponent<RectMask>(); mask != nullptr && mask->Enabled()) {
        top.clip = top.frame.CanvasRect();
    }
    visit(top);
    const std::vector<Transform*> children = root.transform().Children();
    for (Transform* child : children)
        VisitTree(child->gameObject(), top, visit);
}

std::vector<Canvas*> RootCanvasesInDrawOrder(const World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.FindAll<Canvas>()) {
        if (c->Enabled() && c->IsRootCanvas())
            canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->IsWorldSpace() != b->IsWorldSpace())
            return a->IsWorldSpace();
        return a->SortOrder() < b->SortOrder();
    });
    return canvases;
}

}  // namespace orc
