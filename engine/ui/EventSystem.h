#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerSources.h"
#include "engine/ui/UiRaycast.h"

namespace orc {

class Component;
class Selectable;

// Routes the player's pointers, once per frame after the components' Update: to the topmost
// interface element under the pointer, and only when there is none to the 3D object under it.
//
// A tap is a press and a release on the same handler (IPointerClickHandler on the hit object
// or its parents). An interface element that catches the press keeps the whole press away
// from the 3D scene, whether or not it reacts (a button that is not interactable does
// nothing, but nothing behind it is tapped either). A tap on the 3D scene also needs the
// pointer to stay within `DragThreshold()` pixels (a one-finger camera pan is no tap), a
// release that is not over the interface, and no second finger joining in (a pinch).
//
// Created on first use; the program creates it at start: `world.System<EventSystem>()`.
class EventSystem : public WorldSystem {
public:
    using PointerSource = std::function<std::vector<PointerSample>()>;
    using WorldPicker = std::function<std::optional<WorldPick>(Vec2 screenPoint)>;
    // This frame's wheel notches and the mouse position.
    using WheelSource = std::function<std::pair<Vec2, Vec2>()>;

    static constexpr float kDefaultDragThreshold = 10;
    static constexpr int kScriptPointer = -100;  // the pointer of Tap()

    explicit EventSystem(World& world);

    // The event system of the current World (created when missing; absent without a World).
    static EventSystem* Current();

    // Whether the primary pointer (the first finger, else the mouse) is over an interface
    // element that catches taps. Reads the devices now, so it is right during Update.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Interface elements under a screen point, topmost first.
    std::vector<UiRaycastHit> RaycastUI(Vec2 screenPoint) const;

    // A complete tap (press and release) at a screen point, delivered at once as a player's
    // would be. For scripts, the autoplay bot and tests.
    void Tap(Vec2 screenPoint);
    // Delivers one frame of pointers. Pointers pressed earlier and missing from `samples` are
    // released without a tap when `releaseMissing` is set.
    void Process(const std::vector<PointerSample>& samples, bool releaseMissing = true);
    // Wheel notches at a screen point, for the topmost interface element there that scrolls
    // (IScrollHandler on it or its parents). False when nothing under the point scrolls.
    bool Scroll(Vec2 screenPoint, Vec2 notches);

    // Seams: where pointers come from (the installed input state by default) and what a
    // screen point meets in the 3D scene (a ray from the main camera by default).
    void SetPointerSource(PointerSource source) { pointerSource_ = std::move(source); }
    void SetWorldPicker(WorldPicker picker) { worldPicker_ = std::move(picker); }
    void SetWheelSource(WheelSource source) { wheelSource_ = std::move(source); }

    std::uint32_t WorldLayerMask() const { return layerMask_; }
    void SetWorldLayerMask(std::uint32_t mask) { layerMask_ = mask; }
    float WorldMaxDistance() const { return maxDistance_; }
    void SetWorldMaxDistance(float distance) { maxDistance_ = distance; }
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Pointers currently held down.
    int PressedPointerCount() const { return static_cast<int>(presses_.size()); }
    // Whether the press a pointer is holding began on the interface.
    bool IsPressOnInterface(int pointerId) const;

    void OnUpdate() override;

private:
    struct Press {
        PointerEventData data;
        bool onInterface = false;
        bool eligibleForClick = true;
        Ref<GameObject> pressTarget;  // what the press landed on
        Ref<Component> downHandler;
        Ref<Component> clickHandler;
        Ref<Component> dragHandler;
        Ref<Selectable> pressedSelectable;
    };

    std::optional<Vec2> PointerPosition(std::optional<int> pointerId) const;
    std::optional<WorldPick> PickWorld(Vec2 screenPoint) const;
    void Begin(const PointerSample& sample);
    void Move(Press& press, const PointerSample& sample);
    void End(int pointerId, const PointerSample& sample, bool cancelled);

    World& world_;
    PointerSource pointerSource_;
    WorldPicker worldPicker_;
    WheelSource wheelSource_;
    std::uint32_t layerMask_ = 0xFFFFFFFFu;
    float maxDistance_ = std::numeric_limits<float>::infinity();
    float dragThreshold_ = kDefaultDragThreshold;
    std::map<int, Press> presses_;
};

}  // namespace orc
