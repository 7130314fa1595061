#include "game/battle/LevelController.h"

#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace orc::game {
namespace {

class ScriptedIntro : public LevelIntroPath {
public:
    bool IsPlaying() const override { return playing; }
    void JumpToLastSegment() override { ++jumps; }
    bool playing = false;
    int jumps = 0;
};

TEST(LevelControllerTest, StartLevelActivatesTheLevel) {
    World world;
    GameObject& level = world.CreateObject("Level 2");
    level.SetActive(false);
    auto* controller = level.AddComponent<LevelController>();
    controller->SetLevelID(2);
    controller->StartLevel();
    EXPECT_TRUE(level.ActiveInHierarchy());
    EXPECT_EQ(controller->LevelID(), 2);
}

TEST(LevelControllerTest, IntroIsPlayingOnlyWithAPathThatPlays) {
    World world;
    auto* plain = world.CreateObject("Level without intro").AddComponent<LevelController>();
    EXPECT_FALSE(plain->IsPlayingIntro());
    plain->SkipIntro();  // nothing to skip

    GameObject& level = world.CreateObject("Level with intro");
    auto* controller = level.AddComponent<LevelController>();
    auto* intro = level.AddComponent<ScriptedIntro>();
    EXPECT_FALSE(controller->IsPlayingIntro());
    intro->playing = true;
    EXPECT_TRUE(controller->IsPlayingIntro());
    controller->SkipIntro();
    EXPECT_EQ(intro->jumps, 1);
}

}  // namespace
}  // namespace orc::game
