// What the player waits for between the loading screen and the first picture of the kingdom: the
// frames from asking for the game scene until its level has started (scene built, level laid out,
// navigation mesh ready), on a save that is in the middle of level 1.
//   BM_FirstGameSceneFrame/0   every start builds the level's navigation mesh
//   BM_FirstGameSceneFrame/1   the mesh kept from an earlier start (the game's mesh cache in the
//                              player's data folder), as on every start but the first
// Timed as the main thread's processor time (the figures hold on a busy machine too).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

// The main thread's own processor time: the start-up runs on it alone, and other programs on a busy
// machine then do not count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// One start: a fresh world, the game scene asked for, frames until the level stands.
double StartOnce(const std::filesystem::path& playerData, bool keepMeshes) {
    World world;
    RegisterGameScenes(world);
    if (keepMeshes)
        world.System<NavigationWorld>().SetMeshCacheFolder(playerData / kNavMeshCacheFolder);
    const double start = ThreadSeconds();
    world.scenes().LoadScene(Scenes::Game);
    for (int frame = 0; frame < 30; ++frame) {
        world.Step(1.0 / 60.0);
        if (world.System<NavigationWorld>().HasMesh() && world.FindFirst<LevelController>() != nullptr)
            break;
    }
    const double seconds = ThreadSeconds() - start;
    if (!world.System<NavigationWorld>().HasMesh())
        std::abort();
    world.Shutdown();
    return seconds;
}

void BM_FirstGameSceneFrame(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Warning);
    RandomSource::Global().Seed(8);
    if (!GameResourcesDatabase::HasInstance() &&
        GameResourcesDatabase::LoadAndInstall(DefaultAuthoredDataDir()))
        std::abort();
    const TemporaryFolder folder;
    auto previous = PreferenceStore::Install(PreferenceStore::Open(folder.Path() / "prefs.sqlite3"));
    PreferenceStore& store = Prefs();
    store.SetInt(SaveKey::CURRENT_LEVEL, 0);
    store.SetInt(SaveKey::IS_LEVEL_ACTIVE, 1);
    store.SetInt(SaveKey::BETA_PANEL_SHOWN, 1);
    store.SetInt(SaveKey::LEVEL_STARTUP_DONE(1), 1);
    const bool keepMeshes = state.range(0) == 1;
    if (keepMeshes)
        StartOnce(folder.Path(), true);  // the first start, which builds and keeps the mesh
    for (auto _ : state)
        state.SetIterationTime(StartOnce(folder.Path(), keepMeshes));
    store.FlushSync();
    PreferenceStore::Install(std::move(previous));
    RandomSource::Global().Unseed();
}
BENCHMARK(BM_FirstGameSceneFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orc::game
