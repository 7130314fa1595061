/*
 * Drives a countdown ring that belongs to one building. InitCircularProgressBar ties the ring to
 * the building and to the events that change its values, and SetTimer starts a countdown that
 * Update then spends frame by frame. Derived classes supply the labels through Refresh and
 * RefreshProgressBarValues. Update also scales the ring away when the camera is high, without
 * pausing the countdown.
 */
#include "game/ui/buildings/CircularProgressBarUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/Constants.h"
#include "game/core/DecimalText.h"
#include "game/core/EventStream.h"

namespace orc::game {

void CircularProgressBarUI::InitCircularProgressBar(UpgradeableBuilding& building) {
    // Connections from an earlier call go first, so re-initialising leaves no callbacks tied to
    // the previous building.
    Unsubscribe();
    myBuilding = &building;
    _buildingUpgraded = building.OnBuildingUpgraded().Connect(
        [this](Enums::BuildingUpgradeType type) { RefreshProgressBarValues(type); });
    _unitStatsChanged = EventStream::AddListener(Enums::EventTypes::UnitStatsChanged, [this] { Refresh(); });
    _adBonusChanged = EventStream::AddListener(Enums::EventTypes::AdBonusChanged, [this] { Refresh(); });
    _itemEquipped = EventStream::AddListener(Enums::EventTypes::ItemEquipped, [this] { Refresh(); });
    Refresh();
}

void CircularProgressBarUI::SetTimer(float seconds) {
    _currentTime = seconds;
    _startingTime = seconds;
    _isTimerRunning = true;
}

void CircularProgressBarUI::Start() {
    _camera = Camera::Main(world());
    // This is the scale restored after hiding, so a scale set by other code later is overwritten
    // on the next Update.
    _fullLocalScale = transform().LocalScale();
}

void CircularProgressBarUI::Update() {
    if (_isTimerRunning)
        AdvanceTimer(world().time().deltaTime);
    FollowCameraHeight();
}

void CircularProgressBarUI::AdvanceTimer(float deltaTime) {
    // A wait of no length (enough SpawnSpeed levels) shows an empty ring instead of dividing by 0.
    const float fill = _startingTime > 0.0f ? _currentTime / _startingTime : 0.0f;
    if (Image* ring = _circleBarImage.Get())
        ring->SetFillAmount(fill);
    _currentTime -= deltaTime;
    if (_currentTime <= 0.0f)
        _isTimerRunning = false;
}

void CircularProgressBarUI::FollowCameraHeight() {
    if (!_camera)
        _camera = Camera::Main(world());
    const Camera* camera = _camera.Get();
    if (camera == nullptr)
        return;
    // The test is strict, so the ring still shows at exactly the limit height. Hiding uses a zero
    // scale and leaves the object active.
    const bool hidden = camera->Position().y > Constants::HIDE_VISUALS_AT_CAMERA_HEIGHT;
    const Vec3 scale = hidden ? Vec3::Zero() : _fullLocalScale;
    if (transform().LocalScale() != scale)
        transform().SetLocalScale(scale);
}

std::string CircularProgressBarUI::StatText(Enums::BuildingUpgradeType upgradeType) const {
    const UpgradeableBuilding* building = myBuilding.Get();
    return DecimalText::Fixed(building == nullptr ? 0.0f : building->GetStatValue(upgradeType), 0);
}

void CircularProgressBarUI::Unsubscribe() {
    _buildingUpgraded.Disconnect();
    _unitStatsChanged.Disconnect();
    _adBonusChanged.Disconnect();
    _itemEquipped.Disconnect();
}

void CircularProgressBarUI::OnDestroy() {
    Unsubscribe();
}

}  // namespace orc::game
