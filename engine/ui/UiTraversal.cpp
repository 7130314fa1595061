#include "engine/ui/UiTraversal.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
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

// Where canvases stand in scene order (scenes in load order, roots in order, depth first): the path
// of positions from the scene down to the canvas, compared place by place.
class SceneOrder {
public:
    explicit SceneOrder(const World& world) : world_(world) {}

    bool Before(const Canvas& a, const Canvas& b) {
        if (&a.gameObject() == &b.gameObject())
            return PositionOnObject(a) < PositionOnObject(b);
        return PathOf(a.gameObject()) < PathOf(b.gameObject());
    }

private:
    const std::vector<int>& PathOf(const GameObject& object) {
        auto [it, added] = paths_.try_emplace(&object);
        if (!added)
            return it->second;
        std::vector<int> path;
        const Transform* t = &object.transform();
        for (; t->Parent() != nullptr; t = t->Parent())
            path.push_back(PositionAmong(t->Parent()->Children(), t));
        path.push_back(PositionAmong(world_.RootTransforms(t->gameObject()), t));
        path.push_back(ScenePosition(t->gameObject().SceneHandle()));
        std::reverse(path.begin(), path.end());
        it->second = std::move(path);
        return it->second;
    }

    int ScenePosition(int handle) const {
        // Read only: the world hands out its scene list through a non-const accessor alone.
        const auto& scenes = const_cast<World&>(world_).scenes().Scenes();
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            if (scenes[i].handle == handle)
                return static_cast<int>(i);
        }
        return static_cast<int>(scenes.size());
    }

    static int PositionAmong(const std::vector<Transform*>& siblings, const Transform* t) {
        const auto it = std::find(siblings.begin(), siblings.end(), t);
        return static_cast<int>(it - siblings.begin());
    }

    static int PositionOnObject(const Canvas& canvas) {
        const std::vector<Canvas*> all = canvas.gameObject().GetComponents<Canvas>();
        return static_cast<int>(std::find(all.begin(), all.end(), &canvas) - all.begin());
    }

    const World& world_;
    std::unordered_map<const GameObject*, std::vector<int>> paths_;
};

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
    if (const CanvasRegistry* registry = world.FindSystem<CanvasRegistry>()) {
        for (Canvas* c : registry->Canvases()) {
            if (c->Enabled() && !c->IsDestroyRequested() && c->gameObject().ActiveInHierarchy() &&
                c->IsRootCanvas())
                canvases.push_back(c);
        }
    }
    auto layerLess = [](const Canvas* a, const Canvas* b) {
        if (a->IsWorldSpace() != b->IsWorldSpace())
            return a->IsWorldSpace();
        return a->SortOrder() < b->SortOrder();
    };
    std::sort(canvases.begin(), canvases.end(), layerLess);
    // Canvases on the same layer keep scene order; most canvases have a layer of their own, so the
    // scene's order is only looked up for those that share one.
    SceneOrder order(world);
    for (auto first = canvases.begin(); first != canvases.end();) {
        auto last = std::upper_bound(first, canvases.end(), *first, layerLess);
        if (last - first > 1) {
            std::sort(first, last, [&](const Canvas* a, const Canvas* b) { return order.Before(*a, *b); });
        }
        first = last;
    }
    return canvases;
}

}  // namespace orc
