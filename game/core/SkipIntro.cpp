#include "game/core/SkipIntro.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/LevelController.h"
#include "game/core/EventStream.h"
#include "game/core/GlobalControl.h"

namespace orc::game {

void SkipIntro::Awake() {
    EventStream::AddListener(Enums::EventTypes::CinematicsStopped, this, &SkipIntro::DisableIntroHelper);
    EventStream::AddListener(Enums::EventTypes::CinematicsStarted, this, &SkipIntro::EnableIntroHelper);
    _subscribed = true;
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
    if (!_subscribed)
        return;
    EventStream::RemoveListener(Enums::EventTypes::CinematicsStopped, this, &SkipIntro::DisableIntroHelper);
    EventStream::RemoveListener(Enums::EventTypes::CinematicsStarted, this, &SkipIntro::EnableIntroHelper);
}

}  // namespace orc::game
