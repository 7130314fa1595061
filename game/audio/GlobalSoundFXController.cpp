/*
 * Plays the level-up sound on each UnitLevelledUp event, from Awake until OnDestroy drops the
 * subscription.
 */
#include "game/audio/GlobalSoundFXController.h"

#include "engine/fx/AudioSource.h"
#include "game/core/EventStream.h"

namespace orc::game {

void GlobalSoundFXController::Awake() {
    _levelledUp = EventStream::AddListener(Enums::EventTypes::UnitLevelledUp, [this] { PlayLevelUpSound(); });
}

void GlobalSoundFXController::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    _levelledUp.Disconnect();
}

void GlobalSoundFXController::PlayLevelUpSound() {
    if (AudioSource* sound = LevelUpSound.Get())
        sound->Play();
}

}  // namespace orc::game
