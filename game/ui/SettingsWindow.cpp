/*
 * Connects the settings buttons to their actions and keeps the captions in step with the current
 * values. Each change handler passes its new value to PlayerSettings and then calls RefreshTexts,
 * which reads every value back. Erasing the save and leaving the level first go through the shared
 * yes/no popup, and the work itself sits in the message's confirm action. Buttons and labels are
 * optional throughout: one that is absent is skipped.
 */
#include "game/ui/SettingsWindow.h"

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/buildings/KingdomHub.h"
#include "game/core/ButtonExtensions.h"
#include "game/core/GlobalControl.h"
#include "game/core/PlayerSettings.h"
#include "game/core/Scenes.h"
#include "game/persistence/SaveKey.h"
#include "game/services/AnalyticsEventsManager.h"
#include "game/ui/InterfaceWidgets.h"
#include "game/ui/Message.h"
#include "game/ui/YesNoPopupWindow.h"

namespace orc::game {

namespace {

void Register(const Ref<Button>& button, std::function<void()> action) {
    if (Button* target = button.Get())
        ButtonExtensions::RegisterButton(*target, std::move(action));
}

void SetCaption(const Ref<Button>& button, const std::string& caption) {
    if (const Button* target = button.Get()) {
        if (Text* label = InterfaceWidgets::CaptionOf(*target))
            label->SetText(caption);
    }
}

// Rounds to the nearest whole percent: 0.456 reads 46%, where a plain cast would give 45%.
// Fractions above one work as well, so 1.25 reads 125%.
std::string Percent(float fraction) {
    return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%";
}

void AskFirst(Message message) {
    // Without a popup the request is dropped along with its action; nothing runs unconfirmed.
    if (YesNoPopupWindow* popup = YesNoPopupWindow::Instance())
        popup->ShowPopup(std::move(message));
}

}  // namespace

// Call it before Start, which registers the click handlers once: a button handed over later would
// get its caption but no action.
void SettingsWindow::SetParts(const Parts& parts) {
    _showFPSButton = parts.showFPSButton;
    _deleteDataButton = parts.deleteDataButton;
    _backToMapButton = parts.backToMapButton;
    _quitButton = parts.quitButton;
    _musicDownButton = parts.musicDownButton;
    _musicUpButton = parts.musicUpButton;
    _musicVolumeText = parts.musicVolumeText;
    _effectsDownButton = parts.effectsDownButton;
    _effectsUpButton = parts.effectsUpButton;
    _effectsVolumeText = parts.effectsVolumeText;
    _muteButton = parts.muteButton;
    _fullscreenButton = parts.fullscreenButton;
    _frameRateButton = parts.frameRateButton;
    _interfaceScaleButton = parts.interfaceScaleButton;
    _fpsOverlay = parts.fpsOverlay;
}

void SettingsWindow::Start() {
    WindowBehaviour<SettingsWindow>::Start();
    Register(_showFPSButton, [this] { ShowFPS(); });
    Register(_deleteDataButton, [this] { DeleteData(); });
    Register(_backToMapButton, [this] { TryLoadMapSaga(); });
    Register(_quitButton, [this] { Quit(); });
    Register(_musicDownButton, [this] { ChangeMusicVolume(-PlayerSettings::kVolumeStep); });
    Register(_musicUpButton, [this] { ChangeMusicVolume(PlayerSettings::kVolumeStep); });
    Register(_effectsDownButton, [this] { ChangeEffectsVolume(-PlayerSettings::kVolumeStep); });
    Register(_effectsUpButton, [this] { ChangeEffectsVolume(PlayerSettings::kVolumeStep); });
    Register(_muteButton, [this] { ToggleMute(); });
    Register(_fullscreenButton, [this] { ToggleFullscreen(); });
    Register(_frameRateButton, [this] { NextFrameRateCap(); });
    Register(_interfaceScaleButton, [this] { NextInterfaceScale(); });
    // Refreshes on every opening, since values may have changed while the window was closed. The
    // direct call below covers a first opening that was announced before this connection existed.
    _opened = OnScreenOpened.Connect([this] { RefreshTexts(); });
    RefreshTexts();
}

void SettingsWindow::ShowFPS() {
    // The overlay's own active flag is the state that is flipped here, and RefreshTexts reads the
    // same flag for the caption.
    if (GameObject* overlay = _fpsOverlay.Get())
        overlay->SetActive(!overlay->ActiveSelf());
    AnalyticsEventsManager::SendButtonClickedEvent("toggle_fps");
    RefreshTexts();
}

void SettingsWindow::DeleteData() {
    Message message;
    message.MessageTitle = "Are you sure?";
    message.MessageBody = "This deletes all your progress.";
    message.ConfirmButtonText = "Delete";
    message.DeclineButtonText = "Cancel";
    // The hub is looked up when the player confirms, not when the question is asked; if there is
    // none by then, nothing is reset.
    message.OnPopupConfirmAction = [] {
        if (GlobalControl* hub = KingdomHub())
            hub->ResetGame();
    };
    AskFirst(std::move(message));
}

void SettingsWindow::TryLoadMapSaga() {
    Message message;
    message.MessageTitle = "Are you sure?";
    message.MessageBody = "Are you sure you want to leave this game?";
    message.ConfirmButtonText = "Confirm";
    message.DeclineButtonText = "Cancel";
    message.OnPopupConfirmAction = [this] { LoadMapSaga(); };
    AskFirst(std::move(message));
}

// Leaves at once, without a question; TryLoadMapSaga is the entry that asks first.
void SettingsWindow::LoadMapSaga() {
    AnalyticsEventsManager::SendButtonClickedEvent("back_to_map_saga");
    // What was earned since the last periodic save goes with the player, as after a victory.
    if (GlobalControl* hub = KingdomHub())
        hub->SaveGameNow();
    // Deleted after the hub's save, so nothing that save writes can bring the key back, and
    // flushed before the scene load is requested.
    Prefs().DeleteKey(SaveKey::IS_LEVEL_ACTIVE);
    Prefs().Flush();
    // Asynchronous: this runs inside the popup's button handler.
    world().scenes().LoadSceneAsync(Scenes::Loading);
}

void SettingsWindow::Quit() {
    // Quitting saves through the hub's quit step, like closing the window.
    world().RequestQuit();
}

// The step is signed: the down button passes a negative one. No range is checked here, and the
// label shows what PlayerSettings reports afterwards, not the sum worked out here.
void SettingsWindow::ChangeMusicVolume(float by) {
    PlayerSettings::SetMusicVolume(PlayerSettings::MusicVolume() + by);
    RefreshTexts();
}

void SettingsWindow::ChangeEffectsVolume(float by) {
    PlayerSettings::SetEffectsVolume(PlayerSettings::EffectsVolume() + by);
    RefreshTexts();
}

void SettingsWindow::ToggleMute() {
    PlayerSettings::SetMuted(!PlayerSettings::Muted());
    RefreshTexts();
}

void SettingsWindow::ToggleFullscreen() {
    PlayerSettings::SetFullscreen(!PlayerSettings::Fullscreen());
    RefreshTexts();
}

// PlayerSettings works out which cap follows the current one; it takes effect only through the
// setter. The interface scale below is stepped the same way.
void SettingsWindow::NextFrameRateCap() {
    PlayerSettings::SetFrameRateCap(PlayerSettings::NextFrameRateCap());
    RefreshTexts();
}

void SettingsWindow::NextInterfaceScale() {
    PlayerSettings::SetInterfaceScale(PlayerSettings::NextInterfaceScale());
    RefreshTexts();
}

void SettingsWindow::RefreshTexts() {
    if (Text* music = _musicVolumeText.Get())
        music->SetText("Music " + Percent(PlayerSettings::MusicVolume()));
    if (Text* effects = _effectsVolumeText.Get())
        effects->SetText("Effects " + Percent(PlayerSettings::EffectsVolume()));
    SetCaption(_muteButton, PlayerSettings::Muted() ? "Sound: off" : "Sound: on");
    SetCaption(_fullscreenButton, PlayerSettings::Fullscreen() ? "Fullscreen: on" : "Fullscreen: off");
    // Zero or less stands for no cap: 60 reads "Frame rate: 60" and 0 reads "Frame rate: no cap".
    const int cap = PlayerSettings::FrameRateCap();
    SetCaption(_frameRateButton, cap > 0 ? "Frame rate: " + std::to_string(cap) : "Frame rate: no cap");
    SetCaption(_interfaceScaleButton, "Interface: " + Percent(PlayerSettings::InterfaceScale()));
    const GameObject* overlay = _fpsOverlay.Get();
    // With no overlay the caption stays at "Show FPS".
    SetCaption(_showFPSButton, overlay != nullptr && overlay->ActiveSelf() ? "Hide FPS" : "Show FPS");
}

}  // namespace orc::game
