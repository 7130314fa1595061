#include "game/battle/HealthBarScript.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/Constants.h"
#include "game/core/EventStream.h"
#include "game/core/UnitConverter.h"

namespace orc::game {

void HealthBarScript::Awake() {
    _cinematicsStarted = EventStream::AddListener(Enums::EventTypes::CinematicsStarted, [this] { Hide(); });
    _cinematicsStopped = EventStream::AddListener(Enums::EventTypes::CinematicsStopped, [this] { Show(); });
}

void HealthBarScript::Init(float health, float strength) {
    SetMaxHealth(health);
    SetAttackPower(strength);
}

void HealthBarScript::SetMaxHealth(float health) {
    _maxValue = health;
    _value = health;
    _healthText = UnitConverter::ConvertUnitsToReadable(health);
}

void HealthBarScript::SetHealth(float health) {
    _value = health;
    _healthText = health < 0.0f ? "0" : UnitConverter::ConvertUnitsToReadable(health);
}

void HealthBarScript::SetAttackPower(float attackPower) {
    if (_hasAttackPowerText) _attackPowerText = UnitConverter::ConvertUnitsToReadable(attackPower);
}

void HealthBarScript::Hide() {
    _mainBarScale = 0.0f;
    transform().SetLocalScale(Vec3::Zero());
}

void HealthBarScript::Show() {
    _mainBarScale = kShownScale;
    transform().SetLocalScale(Vec3::One() * kShownScale);
}

void HealthBarScript::LateUpdate() {
    const Camera* camera = Camera::Main(world());
    if (camera == nullptr) return;
    // Facing the way the camera looks; most frames find the bar already turned so.
    const Quat facing = Quat::LookRotation(camera->Forward());
    if (transform().Rotation() != facing) transform().SetRotation(facing);
    _numbersVisible = camera->Position().y <= Constants::HIDE_VISUALS_AT_CAMERA_HEIGHT;
}

}  // namespace orc::game
