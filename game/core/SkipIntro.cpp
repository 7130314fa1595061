#include "game/core/SkipIntro.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/LevelController.h"
#include "game/core/EventStream.h"
#include "game/core/GlobalControl.h"

namespace orc::game {

void SkipIntro::Awake() {
    _cinematicsStopped =
        EventStream::AddListener(Enums::EventTypes::CinematicsStopped, this, &SkipIntro::DisableIntroHelper);
    _cinematicsStarted =
        EventStream::AddListener(Enums::EventTypes::CinematicsStarted, this, &SkipIntro::EnableIntroHelper);
    gameObject().SetActive(false);
}

void SkipIntro::EnableIntroHelper() {
    gameObject().SetActive(true);
}

void SkipIntro::DisableIntroHelper() {
    gameObject().SetActive(false);
}

void SkipIntro::Update() {
    if (PrimaryPointerWentDown())
        Tap();
}

bool SkipIntro::PrimaryPointerWentDown() const {
    // The touch input answers here once it exists; until then only Tap() skips.
    return false;
}

void SkipIntro::Tap() {
    const float now = Time::TimeSinceStart();
    if (std::fabs(now - _lastTimeClick) < kMaxClicksInterval) {
        GlobalControl* hub = GlobalControl::Instance();
        if (LevelController* level = hub != nullptr ? hub->CurrentLevelController() : nullptr)
            level->SkipIntro();
    }
    _lastTimeClick = now;
}

void SkipIntro::OnDestroy() {
    _cinematicsStopped.Disconnect();
    _cinematicsStarted.Disconnect();
}

}  // namespace orc::game
