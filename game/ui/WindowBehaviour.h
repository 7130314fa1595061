#pragma once

#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/CanvasGroupExtensions.h"
#include "game/core/GameClockHolds.h"
#include "game/ui/Screen.h"
#include "game/ui/WindowState.h"

namespace orc::game {

// A window that fades in and out through the control group on its object. While closed it is
// locked, so a half-faded window never takes a tap. It closes from its close button or from a
// tap on the area around it.
//
// States: hidden and closed -> opening (IsOpen, shown, unlocked, fading in) -> open -> closing
// (IsOpen cleared, locked, fading out) -> hidden and closed. Opening during a fade-out cancels
// the fade and the hide.
//
// Both fades run on the real-time clock: windows are opened and closed while the game clock is
// stopped (time scale 0), and a fade that waited for game time would leave a closed window on
// screen, locked, until the game went on.
template <typename T>
class WindowBehaviour : public Screen<T>, public WindowState {
public:
    static constexpr float kDefaultAnimTime = 0.25f;

    // Open or opening; set only by the window.
    bool IsOpen() const { return _isOpen; }
    bool IsWindowOpen() const override { return _isOpen; }

    virtual void ShowWindow() {
        if (_isOpen)
            return;
        _isOpen = true;
        // Showing may wake the window for the first time, which sets the group up.
        this->TurnOnScreen();
        CanvasGroup& group = Group();
        CanvasGroupExtensions::UnlockGroup(group);
        _fade.Kill();
        _fade = FadeTo(group, 1.0f).SetDelay(Time::UnscaledDeltaTime());
    }

    virtual void CloseWindow() { CloseWindow(nullptr); }

    // Runs `closeWindowAction` once the window is hidden; never when the window was not open.
    void CloseWindow(std::function<void()> closeWindowAction) {
        if (!_isOpen)
            return;
        _fade.Kill();
        _isOpen = false;
        LetGameClockGo();
        CanvasGroup& group = Group();
        CanvasGroupExtensions::LockGroup(group);
        _fade = FadeTo(group, 0.0f).OnComplete([this, action = std::move(closeWindowAction)] {
            this->TurnOffScreen();
            if (action)
                action();
        });
    }

    // The close button and the area around the window; popups decide what closing means.
    void ForceCloseWindow() override { CloseWindow(); }

    // Open and fully faded in.
    bool IsVisible() const {
        const CanvasGroup* group = _canvasGroup.Get();
        return _isOpen && group != nullptr && group->Alpha() >= 1.0f;
    }

    float AnimTime() const { return _animTime; }
    CanvasGroup* WindowCanvasGroup() const { return _canvasGroup.Get(); }

    // --- Authored parts, set before the window wakes --------------------------------------------
    void SetAnimTime(float seconds) { _animTime = seconds < 0.0f ? 0.0f : seconds; }
    void SetCloseButton(Button* button) { _closeButton = button; }
    void SetCloseWindowClickableArea(Button* area) { _closeWindowClickableArea = area; }
    Button* CloseButton() const { return _closeButton.Get(); }
    Button* CloseWindowClickableArea() const { return _closeWindowClickableArea.Get(); }

protected:
    void Awake() override {
        Screen<T>::Awake();
        if (!this->IsTheInstance())
            return;
        CanvasGroup& group = Group();
        group.SetAlpha(0.0f);
        CanvasGroupExtensions::LockGroup(group);
        if (Button* area = _closeWindowClickableArea.Get())
            ButtonExtensions::RegisterButton(*area, [this] { ForceCloseWindow(); });
        if (Button* close = _closeButton.Get())
            ButtonExtensions::RegisterButton(*close, [this] { ForceCloseWindow(); });
    }

    // Windows start hidden; one that was opened before its first frame stays open.
    void Start() override {
        if (!_isOpen)
            this->gameObject().SetActive(false);
    }

    void OnDisable() override { CloseWindow(); }

    void OnDestroy() override {
        _fade.Kill();
        LetGameClockGo();
        Screen<T>::OnDestroy();
    }

    // The window's control group; one is added when the window was built without it.
    CanvasGroup& Group() {
        if (CanvasGroup* group = _canvasGroup.Get())
            return *group;
        CanvasGroup* group = this->template GetComponent<CanvasGroup>();
        if (group == nullptr)
            group = this->gameObject().template AddComponent<CanvasGroup>();
        _canvasGroup = group;
        return *group;
    }

    // For windows the game waits behind: the clock stops until this window closes (or is destroyed)
    // and every other window holding it has closed too.
    void StopGameClockWhileOpen() {
        if (!_isOpen)
            return;
        this->world().template System<GameClockHolds>().Hold(this);
        _holdsGameClock = true;
    }

private:
    void LetGameClockGo() {
        if (!_holdsGameClock)
            return;
        _holdsGameClock = false;
        if (GameClockHolds* holds = this->world().template FindSystem<GameClockHolds>())
            holds->Release(this);
    }

    Tween FadeTo(CanvasGroup& group, float alpha) {
        CanvasGroup* target = &group;
        return this->world()
            .template System<TweenManager>()
            .TweenFloat([target] { return target->Alpha(); }, [target](float a) { target->SetAlpha(a); },
                        alpha, _animTime)
            .SetUpdate(true)
            .SetTarget(target);
    }

    bool _isOpen = false;
    bool _holdsGameClock = false;
    float _animTime = kDefaultAnimTime;
    Ref<Button> _closeWindowClickableArea;
    Ref<Button> _closeButton;
    Ref<CanvasGroup> _canvasGroup;
    Tween _fade;
};

}  // namespace orc::game
