#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/fx/AudioSource.h"

namespace orc::game {

// Sounds that belong to the whole game rather than to one object: the level-up fanfare, played
// from its start whenever a unit type gains a level.
class GlobalSoundFXController : public Component {
public:
    void PlayLevelUpSound();

    void SetLevelUpSound(AudioSource* player) { LevelUpSound = player; }
    AudioSource* LevelUpSoundPlayer() const { return LevelUpSound.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<AudioSource> LevelUpSound;
    ScopedConnection _levelledUp;
};

}  // namespace orc::game
