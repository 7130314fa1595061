#pragma once

namespace orc {
class Transform;
}

namespace orc::game {

// The game scene's music (calm and battle players under a MusicController) and its global
// sound effects, placed under `parent`.
void BuildGameAudio(Transform& parent);

}  // namespace orc::game
