#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformServices.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/audio/MusicController.h"
#include "game/battle/LevelController.h"
#include "game/core/GameScenes.h"
#include "game/core/GlobalControl.h"
#include "game/core/Scenes.h"
#include "game/core/SkipIntro.h"
#include "game/persistence/PlayerPrefsWrapper.h"
#include "game/tutorial/TutorialManager.h"

namespace orc::game::testing {

struct RecordedEvent {
    std::string name;
    AnalyticsParameters parameters;
};

// Keeps every analytics event instead of sending it.
class RecordingAnalytics : public AnalyticsService {
public:
    explicit RecordingAnalytics(std::vector<RecordedEvent>& events) : events_(events) {}
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters) override {
        events_.push_back({name, parameters});
    }

private:
    std::vector<RecordedEvent>& events_;
};

// An intro flight the test plays and stops by hand.
class FakeIntroPath : public LevelIntroPath {
public:
    bool IsPlaying() const override { return playing; }
    void JumpToLastSegment() override { ++jumps; }
    bool playing = true;
    int jumps = 0;
};

// A fresh run of the game: an empty in-memory store, the class-wide state a new process has, and
// a world with the real scenes registered. The game scene may be replaced by one with decorated
// levels. Members are declared so that the store outlives the world (the hub saves when it goes).
class GameSceneTest : public ::testing::Test {
protected:
    using LevelDecorator = std::function<void(GameObject& level, int index)>;

    void SetUp() override {
        GlobalControl::ResetClassStateForTests();
        TutorialManager::ResetClassStateForTests();
        MusicController::ResetClassStateForTests();
        PlayerPrefsWrapper::ForgetActiveKeys();
        Platform::Install(std::make_unique<RecordingAnalytics>(events));
        // As in the program: answers from other threads are handled on the frame loop.
        world.System<MainThreadDispatcher>();
        RegisterGameScenes(world);
    }
    void TearDown() override {
        world.Shutdown();
        MainThreadQueue::Global().RunPending();
        Platform::ResetToOffline();
        PlayerPrefsWrapper::ForgetActiveKeys();
    }

    // The store as the loading scene leaves it before a level run.
    void WriteRunKeys(int currentLevel = 0, int difficulty = 0) {
        store->SetString("PlayerPrefsVer", "0.6");
        store->SetInt("FirstLoad", 1);
        store->SetInt("ActiveLevel", 1);
        store->SetInt("CurrentLevel", currentLevel);
        store->SetInt("DifficultyLevel", difficulty);
    }

    // A player who has seen the beta panel and rated the game. The real scene opens the panel on
    // a first start and the rating prompt after minutes of play, both stopping the game clock;
    // most runs are not about them.
    void SkipShellPrompts() {
        store->SetInt("BetaPanelShown", 1);
        store->SetInt("GameRated", 1);
    }

    // Registers a game scene like the real one with `levelCount` levels and loads it at once;
    // its hub starts with the next frame.
    GlobalControl& LoadGameScene(int levelCount = 5, LevelDecorator decorate = {}) {
        world.scenes().Register(Scenes::Game, "Game", [levelCount, decorate](World& w) {
            GameObject& root = w.CreateObject("Game");
            auto* hub = w.CreateObject("GlobalControl", &root.transform()).AddComponent<GlobalControl>();
            GameObject& levels = w.CreateObject("Levels", &root.transform());
            std::vector<Ref<LevelController>> all;
            for (int index = 0; index < levelCount; ++index) {
                GameObject& level = w.CreateObject("Level " + std::to_string(index + 1), &levels.transform());
                level.SetActive(false);
                auto* controller = level.AddComponent<LevelController>();
                controller->SetLevelID(index + 1);
                if (decorate)
                    decorate(level, index);
                all.emplace_back(controller);
            }
            hub->SetAllLevels(std::move(all));
            w.CreateObject("SkipIntro", &root.transform()).AddComponent<SkipIntro>();
        });
        world.scenes().LoadScene(Scenes::Game);
        return *Hub();
    }

    GlobalControl* Hub() const { return world.FindFirst<GlobalControl>(true); }

    // Steps until a log line containing `part` appears; the game clock then, or -1.
    double TimeWhenLogged(std::string_view part, double maxSeconds) {
        const bool seen = driver.Until([&] { return log->Contains(part); }, maxSeconds);
        return seen ? world.time().time : -1.0;
    }

    const RecordedEvent* FindEvent(std::string_view name) const {
        for (const auto& event : events) {
            if (event.name == name)
                return &event;
        }
        return nullptr;
    }

    std::vector<RecordedEvent> events;
    ScopedLogCapture log;
    ScopedPreferenceStore store;
    World world;
    FrameDriver driver{world};
};

}  // namespace orc::game::testing
