/*
 * Turns pointer samples into press, drag and tap callbacks on components. OnUpdate feeds Process,
 * which runs Begin for a new press, Move while it is held and End on release, cancellation or
 * disappearance; Tap goes through Process as well. The map presses_ keeps one Press per pointer id
 * from Begin to End, and the handlers found in Begin stay with it wherever the pointer goes.
 * Callbacks may disable or destroy components, so stored handlers pass through Live right before
 * they are called. Wheel input takes its own route through Scroll and touches no press.
 */
#include "engine/ui/EventSystem.h"

#include <set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"

namespace orc {
namespace {

// The first active and enabled component of kind I on the object or its parents.
template <typename I>
Component* FindHandler(GameObject* from) {
    // Walks upward from the object itself, so the nearest handler wins; a null start finds
    // nothing.
    for (Transform* t = from != nullptr ? &from->transform() : nullptr; t != nullptr; t = t->Parent()) {
        for (const auto& owned : t->gameObject().Components()) {
            Component* c = owned.get();
            if (c->IsDestroyRequested() || !c->IsActiveAndEnabled())
                continue;
            if (dynamic_cast<I*>(c) != nullptr)
                return c;
        }
    }
    return nullptr;
}

// The handler, if it is still there and still listening.
template <typename I>
I* Live(const Ref<Component>& ref) {
    Component* c = ref.Get();
    if (c == nullptr || c->IsDestroyRequested() || !c->IsActiveAndEnabled())
        return nullptr;
    return dynamic_cast<I*>(c);
}

float Distance2D(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

}  // namespace

// The default picker captures `this` and reads the layer mask and distance on each call, so later
// changes to either apply at once.
EventSystem::EventSystem(World& world)
    : world_(world),
      pointerSource_(ReadInputPointers),
      worldPicker_([this](Vec2 p) { return PickWithMainCamera(world_, p, layerMask_, maxDistance_); }),
      wheelSource_([] {
          return std::pair{Input::MouseScrollDelta(), Input::MousePosition()};
      }) {}

EventSystem* EventSystem::Current() {
    World* world = World::Current();
    return world != nullptr ? &world->System<EventSystem>() : nullptr;
}

std::optional<Vec2> EventSystem::PointerPosition(std::optional<int> pointerId) const {
    if (!pointerSource_)
        return std::nullopt;
    const std::vector<PointerSample> samples = pointerSource_();
    // Without an id the first sample counts as the primary pointer, so the order given by the
    // source matters.
    for (const PointerSample& s : samples) {
        if (!pointerId || s.id == *pointerId)
            return s.position;
    }
    return std::nullopt;
}

bool EventSystem::IsPointerOverGameObject() const {
    auto position = PointerPosition(std::nullopt);
    return position && !RaycastUI(*position).empty();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto position = PointerPosition(pointerId);
    return position && !RaycastUI(*position).empty();
}

std::vector<UiRaycastHit> EventSystem::RaycastUI(Vec2 screenPoint) const {
    return orc::RaycastUI(world_, screenPoint);
}

bool EventSystem::IsPressOnInterface(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second.onInterface;
}

std::optional<WorldPick> EventSystem::PickWorld(Vec2 screenPoint) const {
    if (!worldPicker_)
        return std::nullopt;
    auto pick = worldPicker_(screenPoint);
    if (!pick || !pick->object)
        return std::nullopt;
    return pick;
}

void EventSystem::Tap(Vec2 screenPoint) {
    PointerSample sample;
    sample.id = kScriptPointer;
    sample.position = screenPoint;
    sample.pressedThisFrame = true;
    sample.releasedThisFrame = true;
    // One sample carries both press and release, so Process runs Begin and End in the same call.
    // Missing pointers are not released, since fingers really held down are absent from this list
    // and would otherwise be cancelled.
    Process({sample}, false);
}

void EventSystem::OnUpdate() {
    if (pointerSource_)
        Process(pointerSource_());
    if (wheelSource_) {
        const auto [notches, position] = wheelSource_();
        if (notches.x != 0 || notches.y != 0)
            Scroll(position, notches);
    }
}

bool EventSystem::Scroll(Vec2 screenPoint, Vec2 notches) {
    const std::vector<UiRaycastHit> hits = RaycastUI(screenPoint);
    if (hits.empty())
        return false;
    // Just the topmost hit and its parents are asked; an element lying underneath never gets the
    // wheel. The cast goes sideways from Component to the interface, which needs dynamic_cast.
    auto* handler = dynamic_cast<IScrollHandler*>(FindHandler<IScrollHandler>(hits.front().object));
    if (handler == nullptr)
        return false;
    PointerEventData data;
    data.position = data.pressPosition = screenPoint;
    data.scrollDelta = notches;
    handler->OnScroll(data);
    return true;
}

void EventSystem::Process(const std::vector<PointerSample>& samples, bool releaseMissing) {
    std::set<int> seen;
    for (const PointerSample& s : samples) {
        seen.insert(s.id);
        if (s.pressedThisFrame) {
            // A press we never saw end: close it quietly before the new one.
            if (presses_.contains(s.id))
                End(s.id, s, true);
            Begin(s);
        } else if (auto it = presses_.find(s.id); it != presses_.end()) {
            Move(it->second, s);
        }
        // Looked up afresh because Begin may have added the press a moment ago, as it does for a
        // press and release within one frame.
        if ((s.releasedThisFrame || s.cancelled) && presses_.contains(s.id))
            End(s.id, s, s.cancelled);
    }
    if (!releaseMissing)
        return;
    // Ids are gathered first because End erases from presses_, which would invalidate the iterator
    // of a loop over the map.
    std::vector<int> missing;
    for (const auto& [id, press] : presses_) {
        if (id != kScriptPointer && !seen.contains(id))
            missing.push_back(id);
    }
    for (int id : missing) {
        PointerSample last;
        last.id = id;
        // Reusing the last known position keeps End from seeing a movement and sending a stray
        // drag.
        last.position = presses_.at(id).data.position;
        End(id, last, true);
    }
}

void EventSystem::Begin(const PointerSample& sample) {
    Press press;
    press.data.pointerId = sample.id;
    press.data.position = press.data.pressPosition = sample.position;

    const std::vector<UiRaycastHit> hits = RaycastUI(sample.position);
    if (!hits.empty()) {
        // Set for any interface hit, even one without handlers; this is what keeps the press away
        // from the 3D scene. Presses on the scene get no drag handler, so Move sends them no drag
        // events.
        press.onInterface = true;
        GameObject* target = hits.front().object;
        press.pressTarget = target;
        press.downHandler = FindHandler<IPointerDownHandler>(target);
        press.clickHandler = FindHandler<IPointerClickHandler>(target);
        press.dragHandler = FindHandler<IDragHandler>(target);
        if (Component* selectable = FindHandler<Selectable>(target)) {
            press.pressedSelectable = static_cast<Selectable*>(selectable);
            press.pressedSelectable->SetPressedState(true);
        }
    } else if (auto pick = PickWorld(sample.position)) {
        press.pressTarget = pick->object;
        press.data.worldPosition = pick->point;
        press.data.hitObject = pick->object;
        press.downHandler = FindHandler<IPointerDownHandler>(pick->object.Get());
        press.clickHandler = FindHandler<IPointerClickHandler>(pick->object.Get());
    }

    // A second finger makes a pinch, which taps nothing in the 3D scene.
    bool otherFingers = false;
    for (auto& [id, other] : presses_) {
        if (id == sample.id || id == kScriptPointer || sample.id == kScriptPointer)
            continue;
        // A finger on the interface counts as another finger too, but presses that began on the
        // interface keep their own tap.
        otherFingers = true;
        if (!other.onInterface)
            other.eligibleForClick = false;
    }
    if (otherFingers && !press.onInterface)
        press.eligibleForClick = false;

    // The data and handler are copied out before the press is moved into the map. Storing it
    // before the callback lets the handler already see this pointer as pressed.
    const PointerEventData data = press.data;
    const Ref<Component> down = press.downHandler;
    presses_.insert_or_assign(sample.id, std::move(press));
    if (auto* handler = Live<IPointerDownHandler>(down))
        handler->OnPointerDown(data);
}

void EventSystem::Move(Press& press, const PointerSample& sample) {
    // The delta needs the previous position, so it is taken before that is overwritten.
    press.data.delta = sample.position - press.data.position;
    press.data.position = sample.position;
    const bool moved = press.data.delta.x != 0 || press.data.delta.y != 0;
    // Measured in a straight line from the press point, not along the path. Passing the threshold
    // once ends a scene tap for good, even if the pointer returns.
    const float travelled = Distance2D(sample.position, press.data.pressPosition);
    if (!press.onInterface && travelled > dragThreshold_)
        press.eligibleForClick = false;

    auto* drag = Live<IDragHandler>(press.dragHandler);
    if (drag == nullptr || !moved)
        return;
    // At exactly 10 pixels with the default threshold a drag begins, while a scene tap survives
    // until the distance exceeds 10. Handlers that decline the threshold start dragging on the
    // first movement.
    if (!press.data.dragging && (!drag->UsesDragThreshold() || travelled >= dragThreshold_)) {
        press.data.dragging = true;
        // When one component handles both click and drag, the press can still end as a click after
        // dragging.
        if (press.clickHandler.Get() != press.dragHandler.Get()) {
            // The drag takes the press over (a list scrolled under a button): no tap.
            press.eligibleForClick = false;
            if (Selectable* s = press.pressedSelectable.Get();
                s != nullptr && static_cast<Component*>(s) != press.dragHandler.Get()) {
                // The reference is cleared as well, so End does not release this element a second
                // time. A selectable that is itself the drag handler stays pressed during the
                // drag.
                s->SetPressedState(false);
                press.pressedSelectable.Reset();
            }
        }
        const PointerEventData data = press.data;
        drag->OnBeginDrag(data);
    }
    // The movement that starts a drag is also delivered as its first OnDrag. The handler is
    // checked again because OnBeginDrag may have disabled it.
    if (press.data.dragging) {
        const PointerEventData data = press.data;
        if (auto* still = Live<IDragHandler>(press.dragHandler))
            still->OnDrag(data);
    }
}

void EventSystem::End(int pointerId, const PointerSample& sample, bool cancelled) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end())
        return;
    // Matters when a repeated press closes an old one, since Move has not run for the new sample
    // then.
    if (sample.position.x != it->second.data.position.x || sample.position.y != it->second.data.position.y) {
        Move(it->second, sample);
    }
    // Taken out of the map before any callback, so handlers see the pointer as no longer held and
    // the local copy stays valid whatever they do to the map.
    Press press = std::move(it->second);
    presses_.erase(it);

    if (Selectable* s = press.pressedSelectable.Get())
        s->SetPressedState(false);
    PointerEventData data = press.data;
    if (press.data.dragging) {
        if (auto* drag = Live<IDragHandler>(press.dragHandler))
            drag->OnEndDrag(data);
    }
    // Searched from the object that was pressed, not the one under the release point, and sent for
    // cancelled presses too.
    if (auto* up = FindHandler<IPointerUpHandler>(press.pressTarget.Get())) {
        dynamic_cast<IPointerUpHandler*>(up)->OnPointerUp(data);
    }
    if (cancelled || !press.eligibleForClick || press.clickHandler.Get() == nullptr)
        return;

    // Queried after the drag and up callbacks, so a window they opened or closed is taken into
    // account.
    const std::vector<UiRaycastHit> hits = RaycastUI(data.position);
    if (press.onInterface) {
        // Handlers are compared rather than hit objects, so pressing a button's label and
        // releasing on its picture still counts as a click.
        if (hits.empty() ||
            FindHandler<IPointerClickHandler>(hits.front().object) != press.clickHandler.Get())
            return;
    } else {
        // Lifting the finger over a window is not a tap on what lies behind it.
        if (!hits.empty())
            return;
        auto pick = PickWorld(data.position);
        if (!pick || FindHandler<IPointerClickHandler>(pick->object.Get()) != press.clickHandler.Get())
            return;
        // The click reports the point and object found at release, replacing those stored at the
        // press.
        data.worldPosition = pick->point;
        data.hitObject = pick->object;
    }
    if (auto* click = Live<IPointerClickHandler>(press.clickHandler))
        click->OnPointerClick(data);
}

}  // namespace orc
