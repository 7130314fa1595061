#pragma once

#include <memory>
#include <optional>

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/buildings/TapHandler.h"

namespace orc {
class Camera;
}

namespace orc::game {

// Reads the player's taps on the battlefield: two taps less than 0.3 s apart, the second on the
// terrain or on an enemy, strike around the second tap's point. Off while a cinematic plays.
class TapControl : public Component {
public:
    static constexpr int kTerrainLayer = 8;
    static constexpr int kEnemiesLayer = TapHandler::kEnemiesLayer;
    static constexpr float kDefaultMinimumClickInterval = 0.3f;

    // Authored, before it wakes.
    void SetDamageAreaEffectTemplate(TemplateRef marker) { _damageAreaEffectTemplate = std::move(marker); }
    void SetMinimumClickInterval(float seconds) { _minimumClickInterval = seconds; }

    void DisableTaping() { _isInteractable = false; }
    void EnableTaping() { _isInteractable = true; }
    bool IsInteractable() const { return _isInteractable; }
    // Game time of the previous tap that counted.
    float LastClickTime() const { return _lastClickTime; }

    void ShowDamageAreaEffect(Vec3 position);
    bool IsPointerOverUIObject() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The tap point of this frame, when a tap began in it that the strike may use.
    std::optional<Vec2> TapPointThisFrame() const;

    TemplateRef _damageAreaEffectTemplate;
    std::unique_ptr<TapHandler> _tapHandler;
    bool _isInteractable = true;
    // No earlier tap: far enough in the past that the first tap never counts as a second one.
    float _lastClickTime = -1.0e6f;
    float _minimumClickInterval = kDefaultMinimumClickInterval;
    Ref<Camera> _cam;
    ScopedConnection _cinematicsStarted;
    ScopedConnection _cinematicsStopped;
};

}  // namespace orc::game
