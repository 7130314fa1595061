#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/fx/AudioSource.h"

namespace orc::game {

// Cross-fades two looping tracks: calm music while nothing fights, battle music while units
// attack. Every attack keeps the battle music going for battleCounterLength more seconds of game
// time; when they pass without an attack the music fades back to calm. Fades and the timer follow
// the game clock, so they stand still while a window stops it.
class MusicController : public Singleton<MusicController> {
public:
    static constexpr float kDefaultFadeSpeed = 0.5f;

    float calmMusicVolume = 0.7f;
    float battleMusicVolume = 0.7f;
    float fadeSpeed = kDefaultFadeSpeed;
    float battleCounterLength = 3.0f;

    // Called on every attack of a unit or a mob.
    void ResetBattleVisibleOnScreenCounter();
    void FadeMusicToBattle();
    void FadeMusicToCalm();

    bool IsCalmMusicPlaying() const { return isCalmMusicPlaying; }
    float BattleVisibleOnScreenCounter() const { return battleVisibleOnScreenCounter; }

    // --- Authored parts, set before it wakes -----------------------------------------------------
    void SetCalmMusic(AudioSource* player) { CalmMusic = player; }
    void SetBattleMusic(AudioSource* player) { BattleMusic = player; }
    AudioSource* CalmMusicPlayer() const { return CalmMusic.Get(); }
    AudioSource* BattleMusicPlayer() const { return BattleMusic.Get(); }

protected:
    void FixedUpdate() override;

private:
    Routine FadeIn(Ref<AudioSource> player, float target);
    Routine FadeOut(Ref<AudioSource> player);

    Ref<AudioSource> CalmMusic;
    Ref<AudioSource> BattleMusic;
    float battleVisibleOnScreenCounter = 0.0f;
    bool isCalmMusicPlaying = true;
};

}  // namespace orc::game
