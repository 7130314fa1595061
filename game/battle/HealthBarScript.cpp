#include "game/battle/HealthBarScript.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/WorldBar.h"
#include "game/battle/BattleHubLinks.h"
#include "game/battle/FighterTags.h"
#include "game/battle/PoseChanges.h"
#include "game/core/Constants.h"
#include "game/core/EventStream.h"
#include "game/core/UnitConverter.h"

namespace orc::game {

// What every bar needs of the main camera in a frame, read once per frame instead of once per bar.
class HealthBarView : public WorldSystem {
public:
    explicit HealthBarView(World& world) : world_(world) {}

    void Refresh() {
        if (frame_ == world_.time().frameCount)
            return;
        frame_ = world_.time().frameCount;
        const Camera* camera = Camera::Main(world_);
        hasCamera_ = camera != nullptr;
        if (!hasCamera_)
            return;
        const Quat facing = Quat::LookRotation(camera->Forward());
        if (facing != facing_ || serial_ == 0) {
            facing_ = facing;
            ++serial_;
        }
        numbersVisible_ = camera->Position().y <= Constants::HIDE_VISUALS_AT_CAMERA_HEIGHT;
    }
    bool HasCamera() const { return hasCamera_; }
    Quat Facing() const { return facing_; }
    std::uint64_t FacingSerial() const { return serial_; }
    bool NumbersVisible() const { return numbersVisible_; }

private:
    World& world_;
    std::int64_t frame_ = -1;
    bool hasCamera_ = false;
    Quat facing_{};
    std::uint64_t serial_ = 0;
    bool numbersVisible_ = true;
};

void HealthBarScript::Awake() {
    _view = &world().System<HealthBarView>();
    _bar = GetComponent<WorldBar>();
    ShowValue();
    _cinematicsStarted = EventStream::AddListener(Enums::EventTypes::CinematicsStarted, [this] { Hide(); });
    _cinematicsStopped = EventStream::AddListener(Enums::EventTypes::CinematicsStopped, [this] { Show(); });
    // A fighter made while the intro flies (the camps fill from their pools then) missed the start
    // of the flight, and its bar would float over the view until the flight ends.
    if (BattleHubLinks::IntroFlightIsPlaying())
        Hide();
}

void HealthBarScript::Init(float health, float strength) {
    if (WorldBar* bar = _bar.Get()) {
        // The fighter is tagged before its bar is set up, and a pooled one keeps its side.
        const Transform* fighter = transform().Parent();
        const bool playerUnit =
            fighter != nullptr && fighter->gameObject().CompareTag(FighterTags::kPlayerUnit);
        bar->SetColors(playerUnit ? kPlayerUnitFill : kMobFill, kBackground);
    }
    SetMaxHealth(health);
    SetAttackPower(strength);
}

void HealthBarScript::SetMaxHealth(float health) {
    _maxValue = health;
    _value = health;
    _healthText = UnitConverter::ConvertUnitsToReadable(health);
    ShowValue();
}

void HealthBarScript::SetHealth(float health) {
    _value = health;
    _healthText = health < 0.0f ? "0" : UnitConverter::ConvertUnitsToReadable(health);
    ShowValue();
}

void HealthBarScript::SetAttackPower(float attackPower) {
    if (_hasAttackPowerText)
        _attackPowerText = UnitConverter::ConvertUnitsToReadable(attackPower);
    ShowAttackPower();
}

void HealthBarScript::SetHasAttackPowerText(bool has) {
    _hasAttackPowerText = has;
    ShowAttackPower();
}

void HealthBarScript::Hide() {
    _mainBarScale = 0.0f;
    transform().SetLocalScale(Vec3::Zero());
    ShowValue();
}

void HealthBarScript::Show() {
    _mainBarScale = kShownScale;
    transform().SetLocalScale(Vec3::One() * kShownScale);
    ShowValue();
}

void HealthBarScript::ShowValue() {
    WorldBar* bar = _bar.Get();
    if (bar == nullptr)
        return;
    bar->SetFraction(_maxValue > 0.0f ? _value / _maxValue : 0.0f);
    bar->SetLabel(WorldBar::kOnBar, _healthText);
    // A fighter at no health is dead (or not yet set up): it keeps no bar while it falls.
    bar->SetVisible(_mainBarScale > 0.0f && _value > 0.0f);
}

void HealthBarScript::ShowAttackPower() {
    if (WorldBar* bar = _bar.Get())
        bar->SetLabel(WorldBar::kBeside, _hasAttackPowerText ? _attackPowerText : std::string());
}

void HealthBarScript::LateUpdate() {
    _view->Refresh();
    if (!_view->HasCamera())
        return;
    if (_numbersVisible != _view->NumbersVisible()) {
        _numbersVisible = _view->NumbersVisible();
        if (WorldBar* bar = _bar.Get())
            bar->SetLabelsVisible(_numbersVisible);
    }
    // Facing the way the camera looks. Nothing to do while neither the camera nor the fighter turned.
    if (_facedSerial == _view->FacingSerial() && UnmovedSince(transform(), _facedAtClock))
        return;
    transform().SetRotation(_view->Facing());
    _facedSerial = _view->FacingSerial();
    _facedAtClock = Transform::PoseClock();
}

}  // namespace orc::game
