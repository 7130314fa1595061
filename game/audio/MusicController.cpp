/*
 * Each attack refills a countdown that FixedUpdate drains; once it falls below zero the fade to
 * calm starts, and the next attack starts the fade to battle. isCalmMusicPlaying flips as a fade
 * begins, not when it ends, so these two paths start one pair of coroutines per change.
 */
#include "game/audio/MusicController.h"

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"

namespace orc::game {

void MusicController::ResetBattleVisibleOnScreenCounter() {
    battleVisibleOnScreenCounter = battleCounterLength;
    if (isCalmMusicPlaying)
        FadeMusicToBattle();
}

void MusicController::FadeMusicToBattle() {
    Log::Info("Fading music to BATTLE");
    // A fade still running would pull the same volume the other way.
    StopAllCoroutines();
    StartCoroutine(FadeOut(CalmMusic));
    StartCoroutine(FadeIn(BattleMusic, battleMusicVolume));
    isCalmMusicPlaying = false;
}

void MusicController::FadeMusicToCalm() {
    Log::Info("Fading music to calm");
    StopAllCoroutines();
    StartCoroutine(FadeIn(CalmMusic, calmMusicVolume));
    StartCoroutine(FadeOut(BattleMusic));
    isCalmMusicPlaying = true;
}

void MusicController::FixedUpdate() {
    battleVisibleOnScreenCounter -= world().time().fixedDeltaTime;
    if (battleVisibleOnScreenCounter < 0.0f && !isCalmMusicPlaying)
        FadeMusicToCalm();
}

Routine MusicController::FadeIn(Ref<AudioSource> player, float target) {
    while (AudioSource* source = player.Get()) {
        if (source->Volume() >= target)
            break;
        // At the default 0.5 per second, going from 0 to 0.7 takes about 1.4 seconds; the last
        // step may end slightly above the target.
        source->SetVolume(source->Volume() + fadeSpeed * Time::DeltaTime());
        co_await WaitForNextFrame{};
    }
}

Routine MusicController::FadeOut(Ref<AudioSource> player) {
    while (AudioSource* source = player.Get()) {
        if (source->Volume() <= 0.0f)
            break;
        source->SetVolume(source->Volume() - fadeSpeed * Time::DeltaTime());
        co_await WaitForNextFrame{};
    }
}

}  // namespace orc::game
