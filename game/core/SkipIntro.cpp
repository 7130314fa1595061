#include "game/core/SkipIntro.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/battle/LevelController.h"
#include "game/core/EventStream.h"
#include "game/core/GlobalControl.h"

namespace orc::game {

void SkipIntro::Awake() {
    _cinematicsStopped =
        EventStream::AddListener(Enums::EventTypes::CinematicsStopped, this, &SkipIntro::DisableIntroHelper);
    _cinematicsStarted =
        EventStream::AddListener(Enums::EventTypes::CinematicsStarted, this, &SkipIntro::EnableIntroHelper);
    DisableIntroHelper();
}

void SkipIntro::EnableIntroHelper() {
    gameObject().SetActive(true);
    SetHintShown(true);
}

void SkipIntro::DisableIntroHelper() {
    gameObject().SetActive(false);
    SetHintShown(false);
}

void SkipIntro::SetHint(GameObject* hint) {
    _hint = hint;
    // The helper may not have woken yet (a scene still being built); it is shown only once an
    // intro starts.
    SetHintShown(gameObject().ActiveSelf() && _cinematicsStarted.Connected());
}

void SkipIntro::SetHintShown(bool shown) {
    if (GameObject* hint = _hint.Get())
        hint->SetActive(shown);
}

void SkipIntro::Update() {
    if (PrimaryPointerWentDown())
        Tap();
}

bool SkipIntro::PrimaryPointerWentDown() {
    if (Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
        return true;
    return Input::GetMouseButtonDown(0);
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
