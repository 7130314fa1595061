/*
 * Turns the frame's touch or mouse state into one list of pointer samples, and turns a screen
 * point into the scene object that a ray from the main camera hits. The two functions are
 * independent and keep nothing between calls.
 */
#include "engine/ui/PointerSources.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PointerEvents.h"

namespace orc {

std::vector<PointerSample> ReadInputPointers() {
    std::vector<PointerSample> samples;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        PointerSample s;
        s.id = touch.fingerId;
        s.position = touch.position;
        s.pressedThisFrame = touch.phase == TouchPhase::Began;
        s.releasedThisFrame = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A cancelled touch sets both this flag and the release flag, so code that tests only for
        // a release still sees the pointer end.
        s.cancelled = touch.phase == TouchPhase::Canceled;
        samples.push_back(s);
    }
    // One touch is enough to leave the mouse out, so the list never mixes the two and is never
    // empty.
    if (!samples.empty())
        return samples;
    // Without fingers the mouse's primary button is the pointer.
    PointerSample mouse;
    mouse.id = PointerEventData::kMousePointer;
    mouse.position = Input::MousePosition();
    mouse.pressedThisFrame = Input::GetMouseButtonDown(0);
    mouse.releasedThisFrame = Input::GetMouseButtonUp(0);
    samples.push_back(mouse);
    return samples;
}

std::optional<WorldPick> PickWithMainCamera(World& world, Vec2 screenPoint, std::uint32_t layerMask,
                                            float maxDistance) {
    const Camera* camera = Camera::Main(world);
    if (camera == nullptr)
        return std::nullopt;
    RaycastHit hit;
    // A hit without a collider counts as a miss, since the result needs the collider's object.
    if (!world.System<PhysicsWorld>().Raycast(camera->ScreenPointToRay(screenPoint), maxDistance, layerMask,
                                              hit) ||
        hit.collider == nullptr) {
        return std::nullopt;
    }
    return WorldPick{&hit.collider->gameObject(), hit.point};
}

}  // namespace orc
