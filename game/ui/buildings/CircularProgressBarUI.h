#pragma once

#include "engine/base/Signal.h"
#include "engine/camera/Camera.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/buildings/BuildingStatusBar.h"
#include "game/core/Enums.h"

namespace orc::game {

class UpgradeableBuilding;

// The timer ring above a building: it empties over the wait to the building's next unit or
// gold payment and shows the building's headline values beside it. It follows the building's
// upgrades and every change of unit statistics, advertisement bonus and equipped items, and
// disappears while the camera is high above the kingdom.
class CircularProgressBarUI : public BuildingStatusBar {
public:
    void InitCircularProgressBar(UpgradeableBuilding& building) override;
    void SetTimer(float seconds) override;

    // One upgrade changed: refresh what shows it.
    virtual void RefreshProgressBarValues(Enums::BuildingUpgradeType upgradeType) = 0;
    // Every label.
    virtual void Refresh() = 0;

    UpgradeableBuilding* Building() const { return myBuilding.Get(); }
    float CurrentTime() const { return _currentTime; }
    float StartingTime() const { return _startingTime; }
    bool IsTimerRunning() const { return _isTimerRunning; }

    // --- Authored parts, set before the ring wakes -----------------------------------------------
    void SetCircleBarImage(Image* image) { _circleBarImage = image; }
    Image* CircleBarImage() const { return _circleBarImage.Get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The building's value of an upgrade as a whole number.
    std::string StatText(Enums::BuildingUpgradeType upgradeType) const;

    Ref<UpgradeableBuilding> myBuilding;

private:
    void AdvanceTimer(float deltaTime);
    void FollowCameraHeight();
    void Unsubscribe();

    Ref<Image> _circleBarImage;
    float _currentTime = 0.0f;
    float _startingTime = 0.0f;
    bool _isTimerRunning = false;
    Ref<Camera> _camera;
    Vec3 _fullLocalScale = Vec3::One();

    ScopedConnection _buildingUpgraded;
    ScopedConnection _unitStatsChanged;
    ScopedConnection _adBonusChanged;
    ScopedConnection _itemEquipped;
};

}  // namespace orc::game
