/*
 * Counts down and rewrites the label in FixedUpdate, then turns the label in LateUpdate, using the
 * main camera looked up once in Awake.
 */
#include "game/ui/CountdownScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/DecimalText.h"

namespace orc::game {

void CountdownScript::Awake() {
    _cam = Camera::Main(world());
}

void CountdownScript::FixedUpdate() {
    if (!timerRunning)
        return;
    currentTime -= Time::FixedDeltaTime();
    if (Text* label = countdownText.Get())
        label->SetText(DecimalText::Fixed(currentTime, 0));
    // The object goes at one second, not at zero: the default 10 seconds therefore last about 9.
    if (currentTime <= 1.0f) {
        timerRunning = false;
        gameObject().SetActive(false);
    }
}

void CountdownScript::LateUpdate() {
    const Camera* camera = _cam.Get();
    Text* label = countdownText.Get();
    if (camera == nullptr || label == nullptr)
        return;
    // The label is drawn by its world-space canvas, so that is what turns.
    Canvas* canvas = label->Rect().RootCanvas();
    Transform& facing = canvas != nullptr ? canvas->transform() : label->transform();
    // The target lies along the camera's forward direction, not at the camera, so the label stays
    // parallel to the view even at the screen's edge.
    facing.LookAt(facing.Position() + camera->Forward());
}

}  // namespace orc::game
