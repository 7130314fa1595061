/*
 * Turns device events into the per-frame input that game code reads. BeginFrame opens a frame: it
 * clears presses, releases and deltas, ages the touches and replays touch events that had to wait;
 * the frame's own events follow it. Buttons and keys have a held bit, plus down and up bits set
 * only when the held bit changes. A touch shows its start and its end in separate frames, and
 * events for a finger that is still ending queue up in order until it is gone.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace orc {
namespace {

bool IsFinishing(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void InputState::BeginFrame(double now) {
    now_ = now;
    mouseDelta_ = {};
    scroll_ = {};
    mouseDown_.reset();
    mouseUp_.reset();
    keysDown_.reset();
    keysUp_.reset();

    // These touches showed their end during the last frame. Removing them before the loop below
    // lets an end that was put off until now stay readable for a full frame.
    std::erase_if(fingers_, [](const Finger& f) { return IsFinishing(f.touch.phase); });
    for (Finger& f : fingers_) {
        f.touch.deltaPosition = {};
        if (f.endNextFrame) {
            // A finger down and up within one frame reads Began in that frame, its end in the
            // next, and is gone in the one after.
            f.touch.phase = *f.endNextFrame;
            f.endNextFrame.reset();
        } else {
            // Only a default for the new frame; a move arriving later turns it into Moved.
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    // Events that waited for an ended touch to clear; they may wait once more.
    std::vector<Deferred> waiting = std::move(deferred_);
    // The replay needs an empty queue, as DeferIfEnding holds back any event whose finger it still
    // finds there.
    deferred_.clear();
    for (const Deferred& d : waiting) {
        // Two quick taps of one finger inside a single frame show this: the second down and up
        // wait while the first touch reads Began, wait again while it reads Ended, and apply in
        // the third frame. Once one event is put back, the later ones of that finger follow it, so
        // their order holds.
        if (!DeferIfEnding(d.event, d.fingerId, d.position))
            Apply(d.event, d.fingerId, d.position);
    }
}

void InputState::MoveMouse(Vec2 position) {
    // Several moves in a frame add up, so the delta covers the whole path since the frame began.
    mouseDelta_ += position - mousePosition_;
    mousePosition_ = position;
}

void InputState::PressMouse(int button, Vec2 position) {
    // The position is taken even when the button is out of range or already held.
    MoveMouse(position);
    if (!ValidButton(button))
        return;
    const auto b = static_cast<std::size_t>(button);
    // A repeated press of a held button gives no second down.
    if (mouseHeld_[b])
        return;
    mouseHeld_[b] = true;
    mouseDown_[b] = true;
}

void InputState::ReleaseMouse(int button, Vec2 position) {
    MoveMouse(position);
    if (!ValidButton(button))
        return;
    const auto b = static_cast<std::size_t>(button);
    if (!mouseHeld_[b])
        return;
    // The down bit is left alone: a press and release within one frame reads as both down and up,
    // though not as held.
    mouseHeld_[b] = false;
    mouseUp_[b] = true;
}

void InputState::Wheel(float dy, float dx) {
    scroll_ += Vec2{dx, dy};
}

void InputState::KeyDown(KeyCode key) {
    if (!ValidKey(key))
        return;
    const auto k = static_cast<std::size_t>(key);
    // Repeats sent while a key is held are dropped, so holding it does not read as pressing it
    // again.
    if (keysHeld_[k])
        return;
    keysHeld_[k] = true;
    keysDown_[k] = true;
}

void InputState::KeyUp(KeyCode key) {
    if (!ValidKey(key))
        return;
    const auto k = static_cast<std::size_t>(key);
    if (!keysHeld_[k])
        return;
    keysHeld_[k] = false;
    keysUp_[k] = true;
}

void InputState::ReleaseAll() {
    // Releasing at the current position adds no mouse movement.
    for (int b = 0; b < kMouseButtons; ++b)
        ReleaseMouse(b, mousePosition_);
    for (int k = 1; k < kKeyCodeCount; ++k)
        KeyUp(static_cast<KeyCode>(k));
    // Dropped before the touches are cancelled; a waiting down would otherwise start a new touch
    // in a later frame.
    deferred_.clear();
    for (Finger& f : fingers_) {
        // Touches already on their way out keep the ending they have.
        if (!IsFinishing(f.touch.phase) && !f.endNextFrame)
            EndTouch(f, TouchPhase::Canceled, f.touch.position);
    }
}

void InputState::TouchDown(int fingerId, Vec2 position) {
    if (!DeferIfEnding(TouchEvent::Down, fingerId, position))
        Apply(TouchEvent::Down, fingerId, position);
}

void InputState::TouchMove(int fingerId, Vec2 position) {
    if (!DeferIfEnding(TouchEvent::Move, fingerId, position))
        Apply(TouchEvent::Move, fingerId, position);
}

void InputState::TouchUp(int fingerId, Vec2 position) {
    if (!DeferIfEnding(TouchEvent::Up, fingerId, position))
        Apply(TouchEvent::Up, fingerId, position);
}

void InputState::TouchCancel(int fingerId) {
    Finger* f = FindFinger(fingerId);
    // This position only fills the queue entry; Apply cancels at wherever the finger is by then.
    const Vec2 at = f != nullptr ? f->touch.position : Vec2{};
    if (!DeferIfEnding(TouchEvent::Cancel, fingerId, at))
        Apply(TouchEvent::Cancel, fingerId, at);
}

InputState::Finger* InputState::FindFinger(int fingerId) {
    for (Finger& f : fingers_) {
        if (f.touch.fingerId == fingerId)
            return &f;
    }
    return nullptr;
}

bool InputState::DeferIfEnding(TouchEvent event, int fingerId, Vec2 position) {
    const Finger* f = FindFinger(fingerId);
    // Covers both an end that is showing now and one put off to the next frame.
    const bool ending = f != nullptr && (IsFinishing(f->touch.phase) || f->endNextFrame.has_value());
    // Later events of a finger keep their order behind ones already waiting.
    const bool queued = std::any_of(deferred_.begin(), deferred_.end(),
                                    [fingerId](const Deferred& d) { return d.fingerId == fingerId; });
    if (!ending && !queued)
        return false;
    deferred_.push_back({event, fingerId, position});
    return true;
}

void InputState::Apply(TouchEvent event, int fingerId, Vec2 position) {
    Finger* f = FindFinger(fingerId);
    switch (event) {
        case TouchEvent::Down: {
            // The finger found here is still live, since events for an ending one were queued
            // before reaching Apply.
            if (f != nullptr) {
                // A down for a finger already down: the device lost its up. Treat it as a move.
                Apply(TouchEvent::Move, fingerId, position);
                return;
            }
            Finger finger;
            finger.touch.fingerId = fingerId;
            finger.touch.position = position;
            finger.touch.phase = TouchPhase::Began;
            // Measured from the end of the last touch to this start. If that touch had a count of
            // 2, a down soon and near enough gets 3; one too late or too far starts again at 1.
            const bool soon = now_ - lastTap_.endTime <= multiTapSeconds;
            const bool near = (position - lastTap_.position).Length() <= multiTapPixels;
            finger.touch.tapCount = soon && near ? lastTap_.count + 1 : 1;
            fingers_.push_back(finger);
            return;
        }
        case TouchEvent::Move:
            // A move to the same place is no movement, so a resting touch stays Stationary.
            if (f == nullptr || position == f->touch.position)
                return;
            // Moves from 0 to 3 and then to 5 in one frame give a delta of 5.
            f->touch.deltaPosition += position - f->touch.position;
            f->touch.position = position;
            // A touch that began this frame still reads Began, so the game sees its start.
            if (f->touch.phase != TouchPhase::Began)
                f->touch.phase = TouchPhase::Moved;
            return;
        case TouchEvent::Up:
            if (f != nullptr)
                EndTouch(*f, TouchPhase::Ended, position);
            return;
        case TouchEvent::Cancel:
            if (f != nullptr)
                EndTouch(*f, TouchPhase::Canceled, f->touch.position);
            return;
    }
}

void InputState::EndTouch(Finger& f, TouchPhase phase, Vec2 position) {
    // A lift away from the last known position still counts as movement in the delta.
    if (position != f.touch.position) {
        f.touch.deltaPosition += position - f.touch.position;
        f.touch.position = position;
    }
    // A cancelled touch is not remembered, so it cannot raise the tap count of the next one.
    if (phase == TouchPhase::Ended)
        lastTap_ = {position, now_, f.touch.tapCount};
    if (f.touch.phase == TouchPhase::Began) {
        f.endNextFrame = phase;  // the game must see it begin first
    } else {
        f.touch.phase = phase;
    }
}

Touch InputState::GetTouch(int index) const {
    // An index out of range gives a default touch instead of reading past the list.
    if (index < 0 || index >= TouchCount())
        return Touch{};
    return fingers_[static_cast<std::size_t>(index)].touch;
}

bool InputState::GetMouseButton(int button) const {
    // The range check comes first and short-circuits, so a bad button reads as not pressed; the
    // queries below work the same way.
    return ValidButton(button) && mouseHeld_[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonDown(int button) const {
    return ValidButton(button) && mouseDown_[static_cast<std::size_t>(button)];
}
bool InputState::GetMouseButtonUp(int button) const {
    return ValidButton(button) && mouseUp_[static_cast<std::size_t>(button)];
}
bool InputState::GetKey(KeyCode key) const {
    return ValidKey(key) && keysHeld_[static_cast<std::size_t>(key)];
}
bool InputState::GetKeyDown(KeyCode key) const {
    return ValidKey(key) && keysDown_[static_cast<std::size_t>(key)];
}
bool InputState::GetKeyUp(KeyCode key) const {
    return ValidKey(key) && keysUp_[static_cast<std::size_t>(key)];
}

}  // namespace orc
