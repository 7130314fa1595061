/*
 * Builds the scene's audio objects: each player sits on a child object of its own, and the
 * controller above it is handed a pointer to it. Both music tracks loop and start together, calm
 * at its full volume and battle at zero, so a later fade only has to change volumes.
 */
#include "game/audio/GameAudio.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/AudioSource.h"
#include "game/audio/GameSounds.h"
#include "game/audio/GlobalSoundFXController.h"
#include "game/audio/MusicController.h"

namespace orc::game {

namespace {

AudioSource& CreatePlayer(GameObject& parent, const std::string& name, const GameSounds::Sound& sound,
                          AudioGroup group, bool loop, float volume) {
    GameObject& object = parent.world().CreateObject(name, &parent.transform());
    auto* player = object.AddComponent<AudioSource>();
    player->SetClip(GameSounds::Clip(sound));
    player->SetGroup(group);
    player->SetLoop(loop);
    player->SetVolume(volume);
    // Music runs from the scene's start; the controller only moves the volumes.
    player->SetPlaysOnAwake(loop);
    // Covers a loop that the awake flag has not started; the check keeps one that already runs
    // from being started again.
    if (loop && !player->IsPlaying())
        player->Play();
    return *player;
}

}  // namespace

void BuildGameAudio(Transform& parent) {
    World& world = parent.gameObject().world();
    GameObject& music = world.CreateObject("Music", &parent);
    auto* controller = music.AddComponent<MusicController>();
    controller->SetCalmMusic(&CreatePlayer(music, "CalmMusic", GameSounds::kCalmMusic, AudioGroup::Music,
                                           true, controller->calmMusicVolume));
    // Silent but running, which matches the controller's initial state of calm music playing.
    controller->SetBattleMusic(
        &CreatePlayer(music, "BattleMusic", GameSounds::kBattleMusic, AudioGroup::Music, true, 0.0f));

    GameObject& effects = world.CreateObject("GlobalSoundFX", &parent);
    auto* global = effects.AddComponent<GlobalSoundFXController>();
    global->SetLevelUpSound(
        &CreatePlayer(effects, "LevelUpSound", GameSounds::kLevelUp, AudioGroup::Effects, false, 1.0f));
}

}  // namespace orc::game
