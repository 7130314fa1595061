/*
 * Turns a sound entry into a clip made from its name and length.
 */
#include "game/audio/GameSounds.h"

#include <string>

#include "engine/fx/AudioClip.h"

namespace orc::game {

std::shared_ptr<const AudioClip> GameSounds::Clip(const Sound& sound) {
    return AudioClip::Make(std::string(sound.name), sound.seconds);
}

}  // namespace orc::game
