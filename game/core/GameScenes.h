#pragma once

namespace orc {
class World;
}

namespace orc::game {

// The scene layouts, by build index (see Scenes). Every builder makes fresh objects, so a scene
// entered again starts from scratch; the game scene's hub in particular is built anew each time.
void RegisterGameScenes(World& world);

void BuildSplashScene(World& world);
void BuildLoadingScene(World& world);
void BuildStageMapScene(World& world);
void BuildGameScene(World& world);

struct LevelLayout;

// The authored layout of a level; absent without a catalogue (a bare scene keeps bare levels).
const LevelLayout* FindLevelLayout(int levelID);

// Levels in the game scene: one per authored level record, or five without a catalogue.
int GameSceneLevelCount();

}  // namespace orc::game
