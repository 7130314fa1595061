// What the player waits for on the way into the kingdom, on a save that is in the middle of level 1,
// entering the game scene through the loading scene as every start does.
//   BM_FirstGameSceneFrame/N   the main thread's processor time from the frame that builds the game
//                              scene until its level has started (level laid out, navigation mesh
//                              set up): what is left for the game scene once the loading scene is done
//   BM_LoadingSceneToGame/N    the wall time from asking for the loading scene until the game scene
//                              is built, frames paced at 60 a second as the client paces them: the
//                              loading scene builds the level's navigation mesh on a worker meanwhile,
//                              and this shows what that costs; `loading_cpu_ms` is the main thread's
//                              own share of it
//   N = 0   every start builds the level's navigation mesh, as the very first start does
//   N = 1   the mesh kept from an earlier start (the game's mesh cache in the player's data folder), as
//           on every start but the first
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/battle/LevelController.h"
#include "game/core/GameApp.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameScenes.h"
#include "game/core/LoadingSceneController.h"
#include "game/core/Scenes.h"
#include "game/persistence/SaveKey.h"

namespace orc::game {
namespace {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orcwatch-startbench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The main thread's own processor time: the start-up's own work runs on it, and other programs on a
// busy machine then do not count (nor do the main thread's waits for the mesh worker).
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct StartTimes {
    double loadingWall = 0;       // asking for the loading scene until the game scene is built
    double loadingThread = 0;     // the main thread's processor time in those frames
    double firstFrameThread = 0;  // from the frame that builds the game scene until the level stands
};

bool LevelStands(World& world) {
    return world.System<NavigationWorld>().HasMesh() && world.FindFirst<LevelController>() != nullptr;
}

// One start: a fresh world, the loading scene asked for, frames until the level stands.
StartTimes StartOnce(const std::filesystem::path& playerData, bool keepMeshes) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    World world;
    RegisterGameScenes(world);
    if (keepMeshes)
        world.System<NavigationWorld>().SetMeshCacheFolder(playerData / kNavMeshCacheFolder);
    StartTimes times;
    const double startWall = WallSeconds();
    const double startThread = ThreadSeconds();
    world.scenes().LoadScene(Scenes::Loading);
    bool inGame = false;
    for (int frame = 0; frame < 60 && !(inGame && LevelStands(world)); ++frame) {
        const double frameWall = WallSeconds();
        const double frameThread = ThreadSeconds();
        world.Step(kFrameSeconds);
        if (inGame) {
            times.firstFrameThread += ThreadSeconds() - frameThread;
            continue;
        }
        inGame = world.scenes().ActiveSceneBuildIndex() == Scenes::Game;
        if (inGame) {
            // The frame that built the game scene: its share before activation is the loading scene's
            // last frame, a few microseconds besides the wait for the mesh.
            times.loadingWall = WallSeconds() - startWall;
            times.loadingThread = ThreadSeconds() - startThread;
            times.firstFrameThread = ThreadSeconds() - frameThread;
            continue;
        }
        std::this_thread::sleep_for(
            std::chrono::duration<double>(kFrameSeconds - (WallSeconds() - frameWall)));
    }
    if (!LevelStands(world))
        std::abort();
    world.Shutdown();
    return times;
}

// A temporary player data folder whose store holds a save in the middle of level 1.
class MidLevelSave {
public:
    MidLevelSave() {
        Log::SetMinimumLevel(LogLevel::Warning);
        RandomSource::Global().Seed(8);
        if (!GameResourcesDatabase::HasInstance() &&
            GameResourcesDatabase::LoadAndInstall(DefaultAuthoredDataDir()))
            std::abort();
        previous_ = PreferenceStore::Install(PreferenceStore::Open(folder_.Path() / "prefs.sqlite3"));
        PreferenceStore& store = Prefs();
        store.SetString(SaveKey::PLAYER_PREFS_VER, LoadingSceneController::kPlayerPrefsVersion);
        store.SetInt(SaveKey::FIRST_LOAD, 1);
        store.SetInt(SaveKey::CURRENT_LEVEL, 0);
        store.SetInt(SaveKey::IS_LEVEL_ACTIVE, 1);
        store.SetInt(SaveKey::BETA_PANEL_SHOWN, 1);
        store.SetInt(SaveKey::LEVEL_STARTUP_DONE(1), 1);
    }
    ~MidLevelSave() {
        Prefs().FlushSync();
        PreferenceStore::Install(std::move(previous_));
        RandomSource::Global().Unseed();
    }
    MidLevelSave(const MidLevelSave&) = delete;
    MidLevelSave& operator=(const MidLevelSave&) = delete;

    const std::filesystem::path& Folder() const { return folder_.Path(); }

private:
    TemporaryFolder folder_;
    std::unique_ptr<PreferenceStore> previous_;
};

void BM_FirstGameSceneFrame(benchmark::State& state) {
    const MidLevelSave save;
    const bool keepMeshes = state.range(0) == 1;
    if (keepMeshes)
        StartOnce(save.Folder(), true);  // the first start, which builds and keeps the mesh
    for (auto _ : state)
        state.SetIterationTime(StartOnce(save.Folder(), keepMeshes).firstFrameThread);
}
BENCHMARK(BM_FirstGameSceneFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

void BM_LoadingSceneToGame(benchmark::State& state) {
    const MidLevelSave save;
    const bool keepMeshes = state.range(0) == 1;
    if (keepMeshes)
        StartOnce(save.Folder(), true);
    double loadingThread = 0;
    for (auto _ : state) {
        const StartTimes times = StartOnce(save.Folder(), keepMeshes);
        loadingThread += times.loadingThread;
        state.SetIterationTime(times.loadingWall);
    }
    state.counters["loading_cpu_ms"] =
        benchmark::Counter(1e3 * loadingThread / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LoadingSceneToGame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orc::game
