#pragma once

#include <string>

#include "engine/base/Signal.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowBehaviour.h"

namespace orc {
class GameObject;
}

namespace orc::game {

// The game's settings: the frame-rate overlay, sound, window and interface size, leaving the
// level for the stage map, erasing the saved game and quitting. Every choice is stored and
// applied at once; leaving and erasing ask first.
class SettingsWindow : public WindowBehaviour<SettingsWindow> {
public:
    // Shows the frame-rate overlay when hidden, hides it when shown.
    void ShowFPS();
    // Asks whether to erase the saved game; confirming erases it and quits.
    void DeleteData();
    // Asks whether to leave the level; confirming goes back to the stage map.
    void TryLoadMapSaga();
    void LoadMapSaga();
    void Quit();

    void ChangeMusicVolume(float by);
    void ChangeEffectsVolume(float by);
    void ToggleMute();
    void ToggleFullscreen();
    void NextFrameRateCap();
    void NextInterfaceScale();
    // Writes every setting into its button or label.
    void RefreshTexts();

    // --- Authored parts, set before the window wakes ---------------------------------------------
    struct Parts {
        Button* showFPSButton = nullptr;
        Button* deleteDataButton = nullptr;
        Button* backToMapButton = nullptr;
        Button* quitButton = nullptr;
        Button* musicDownButton = nullptr;
        Button* musicUpButton = nullptr;
        Text* musicVolumeText = nullptr;
        Button* effectsDownButton = nullptr;
        Button* effectsUpButton = nullptr;
        Text* effectsVolumeText = nullptr;
        Button* muteButton = nullptr;
        Button* fullscreenButton = nullptr;
        Button* frameRateButton = nullptr;
        Button* interfaceScaleButton = nullptr;
        GameObject* fpsOverlay = nullptr;
    };
    void SetParts(const Parts& parts);
    Button* ShowFPSButton() const { return _showFPSButton.Get(); }
    Button* DeleteDataButton() const { return _deleteDataButton.Get(); }
    Button* BackToMapButton() const { return _backToMapButton.Get(); }
    Button* QuitButton() const { return _quitButton.Get(); }
    Button* MusicDownButton() const { return _musicDownButton.Get(); }
    Button* MusicUpButton() const { return _musicUpButton.Get(); }
    Button* EffectsDownButton() const { return _effectsDownButton.Get(); }
    Button* EffectsUpButton() const { return _effectsUpButton.Get(); }
    Button* MuteButton() const { return _muteButton.Get(); }
    Button* FullscreenButton() const { return _fullscreenButton.Get(); }
    Button* FrameRateButton() const { return _frameRateButton.Get(); }
    Button* InterfaceScaleButton() const { return _interfaceScaleButton.Get(); }
    Text* MusicVolumeText() const { return _musicVolumeText.Get(); }
    Text* EffectsVolumeText() const { return _effectsVolumeText.Get(); }
    GameObject* FPSOverlay() const { return _fpsOverlay.Get(); }

protected:
    void Start() override;

private:
    Ref<Button> _showFPSButton;
    Ref<Button> _deleteDataButton;
    Ref<Button> _backToMapButton;
    Ref<Button> _quitButton;
    Ref<Button> _musicDownButton;
    Ref<Button> _musicUpButton;
    Ref<Text> _musicVolumeText;
    Ref<Button> _effectsDownButton;
    Ref<Button> _effectsUpButton;
    Ref<Text> _effectsVolumeText;
    Ref<Button> _muteButton;
    Ref<Button> _fullscreenButton;
    Ref<Button> _frameRateButton;
    Ref<Button> _interfaceScaleButton;
    Ref<GameObject> _fpsOverlay;
    ScopedConnection _opened;
};

}  // namespace orc::game
