/*
 * Recognises two quick taps and turns the second into a hit on the battlefield. Each frame Update
 * asks TapPointThisFrame for a new press, casts a ray through it from the main camera and, if it
 * meets terrain or an enemy soon enough after the previous tap, calls the tap handler and shows
 * the area marker. Cinematics switch tapping off and on through two event listeners. Those are
 * connected in Awake and cut in OnDestroy, because their handlers capture this.
 */
#include "game/buildings/TapControl.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/ObjectPool.h"
#include "game/core/EventStream.h"

namespace orc::game {

void TapControl::Awake() {
    _cinematicsStarted =
        EventStream::AddListener(Enums::EventTypes::CinematicsStarted, [this] { DisableTaping(); });
    _cinematicsStopped =
        EventStream::AddListener(Enums::EventTypes::CinematicsStopped, [this] { EnableTaping(); });
}

void TapControl::OnDestroy() {
    _cinematicsStarted.Disconnect();
    _cinematicsStopped.Disconnect();
}

void TapControl::Start() {
    _tapHandler = std::make_unique<TapHandler>(world());
    _cam = Camera::Main(world());
}

bool TapControl::IsPointerOverUIObject() const {
    const EventSystem* events = world().FindSystem<EventSystem>();
    return events != nullptr && events->IsPointerOverGameObject();
}

std::optional<Vec2> TapControl::TapPointThisFrame() const {
    const int touches = Input::TouchCount();
    // More than one finger is ignored, and the mouse button counts only while no finger is down,
    // so a touch is not also read as a click.
    if (!_isInteractable || touches > 1 || (touches == 0 && !Input::GetMouseButtonDown(0)) ||
        IsPointerOverUIObject())
        return std::nullopt;
    if (touches == 1) {
        const Touch touch = Input::GetTouch(0);
        // Only the frame in which the finger lands counts; a held or moving finger would otherwise
        // register as a new tap on each frame.
        if (touch.phase != TouchPhase::Began)
            return std::nullopt;
        return touch.position;
    }
    return Input::MousePosition();
}

void TapControl::Update() {
    const auto tapPoint = TapPointThisFrame();
    if (!tapPoint || !_tapHandler)
        return;
    const float now = Time::TimeSinceStart();
    // The camera found in Start may be gone by now, so the main camera is looked up again when the
    // reference is empty.
    if (!_cam)
        _cam = Camera::Main(world());
    if (const Camera* camera = _cam.Get()) {
        const auto hit = world().System<PhysicsWorld>().Raycast(camera->ScreenPointToRay(*tapPoint));
        if (hit && hit->collider != nullptr) {
            const int layer = hit->collider->gameObject().Layer();
            const bool onTerrainOrEnemy = layer == kTerrainLayer || layer == kEnemiesLayer;
            // The interval is the longest gap allowed between two taps. A missing marker template
            // blocks the hit itself, not just the marker.
            if (onTerrainOrEnemy && !_damageAreaEffectTemplate.IsNull() &&
                std::fabs(now - _lastClickTime) < _minimumClickInterval) {
                _tapHandler->HandleEnemyTap(hit->point);
                ShowDamageAreaEffect(hit->point);
            }
        }
    }
    // The time is stored even when the tap hit nothing or has just completed a pair. With an
    // interval of 0.3, taps at 1.0, 1.2 and 1.4 seconds therefore strike at both 1.2 and 1.4.
    // Presses rejected by TapPointThisFrame, such as those over the interface, leave it unchanged.
    _lastClickTime = now;
}

void TapControl::ShowDamageAreaEffect(Vec3 position) {
    if (auto* marker = GetPooledInstance<DamageAreaEffect>(_damageAreaEffectTemplate, true))
        marker->ShowEffect(position);
}

}  // namespace orc::game
