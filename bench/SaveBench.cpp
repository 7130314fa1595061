// What the periodic save costs the frame with a heavy game: 500 items (40 of them worn), every
// building slot of the level built and upgraded, the buildings of five levels in the store, the
// experience of all seven unit types.
//   BM_PeriodicSave_FrameSide   the whole save when nothing changed since the last one: every record
//                               handed to the store (the large ones keep their text from the last
//                               save), and the flush, which finds nothing for the writer thread
//   BM_InventoryText            the inventory record's text alone
//   BM_SaveAll_OnFrame          what the frame that saves pays, while the game goes on: between two
//                               saves (three seconds of play) the clock, the wallet and a unit
//                               type's experience change, and every tenth save also an item's level,
//                               so the writer thread has changes to commit every time and the
//                               largest record is written again now and then: the save itself
//                               plus what the writer thread's wake-up and work take from the main
//                               thread's next millisecond of work (measured as the extra time a fixed
//                               piece of work needs right after the save over the least it needs
//                               otherwise; on one pinned core the writer competes with it). Reported
//                               as p50 and p99 over all saves (the benchmark's own time is the mean),
//                               and the save's own processor time on the main thread as
//                               save_cpu_p50 / save_cpu_p99 (steady on a busy machine too).
// Release, on the shared build machine under load: about 15 us for the unchanged save (80 us while
// every save built every text again), 45 us for the inventory's 51 KB text alone (0.5 ms when it was
// built as SavedJson first). BM_SaveAll_OnFrame's p99 is a save that finds an item changed: the
// inventory's text built again and its 51 KB row written.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GameApp.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GameScenes.h"
#include "game/core/GlobalControl.h"
#include "game/core/Scenes.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/Inventory.h"
#include "game/persistence/SaveKey.h"

namespace orc::game {
namespace {

constexpr int kItems = 500;
constexpr int kWornItems = 40;
constexpr int kLevels = 5;
constexpr int kUpgradesPerStat = 12;

class HeavyGame {
public:
    HeavyGame() {
        Log::SetMinimumLevel(LogLevel::Warning);
        RandomSource::Global().Seed(8);
        if (!GameResourcesDatabase::HasInstance() &&
            GameResourcesDatabase::LoadAndInstall(DefaultAuthoredDataDir()))
            std::abort();
        std::string pattern = (std::filesystem::temp_directory_path() / "orcwatch-savebench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
        previous_ = PreferenceStore::Install(PreferenceStore::Open(folder_ / "prefs.sqlite3"));
        PreferenceStore& store = Prefs();
        const int lastLevel = kLevels - 1;
        store.SetInt(SaveKey::CURRENT_LEVEL, lastLevel);
        store.SetInt(SaveKey::IS_LEVEL_ACTIVE, 1);
        store.SetInt(SaveKey::BETA_PANEL_SHOWN, 1);
        store.SetInt(SaveKey::LEVEL_STARTUP_DONE(kLevels), 1);

        RegisterGameScenes(*world_);
        world_->scenes().LoadScene(Scenes::Game);
        frames_.Frames(2);
        hub_ = world_->FindFirst<GlobalControl>(true);
        BuildKingdom();
        FillInventory();
        for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>())
            hub_->GetUnitXPManager()->AddXp(unit, 40);
        hub_->SaveGameNow();
        // The earlier levels' kingdoms, as built as this one.
        const std::string buildings = store.GetString(SaveKey::BUILDING_DATA_LEVEL(lastLevel));
        for (int level = 0; level < lastLevel; ++level)
            store.SetString(SaveKey::BUILDING_DATA_LEVEL(level), buildings);
        store.FlushSync();
    }
    ~HeavyGame() {
        world_->Shutdown();
        world_.reset();
        PreferenceStore::Install(std::move(previous_));
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
        RandomSource::Global().Unseed();
    }

    GlobalControl& Hub() { return *hub_; }
    void Frame() { frames_.Frames(1); }

    // What a few seconds of play change before the next save: gold earned, experience won, and
    // now and then an item upgraded.
    void PlayBetweenSaves(int save) {
        hub_->AddResource(Enums::ResourceType::Gold, 1);
        const auto units = Enums::GetEnumValues<Enums::UnitNames>();
        hub_->GetUnitXPManager()->AddXp(units[static_cast<std::size_t>(save) % units.size()], 1);
        if (save % 10 == 0) {
            ItemInstance& item = *hub_->GetInventory()->Items()[static_cast<std::size_t>(save / 10) % kItems];
            item.lvl = item.lvl % 10 + 1;
        }
        Frame();
    }

private:
    void BuildKingdom() {
        hub_->AddResource(Enums::ResourceType::Wood, 1'000'000'000);
        hub_->AddResource(Enums::ResourceType::Stone, 1'000'000'000);
        const auto types = Enums::GetEnumValues<Enums::BuildingType>();
        std::size_t next = 0;
        for (NewBuildingSlot* slot : world_->FindAll<NewBuildingSlot>()) {
            for (std::size_t tries = 0; tries < types.size(); ++tries) {
                const Enums::BuildingType type = types[next++ % types.size()];
                if (UpgradeableBuilding* building = slot->Build(type)) {
                    for (const auto upgrade : building->BuildingUpgradeTypes()) {
                        for (int i = 0; i < kUpgradesPerStat; ++i)
                            building->UpgradeBuildingStat(upgrade);
                    }
                    break;
                }
            }
        }
        frames_.Frames(2);
    }

    void FillInventory() {
        Inventory& inventory = *hub_->GetInventory();
        const auto& catalogue = GameResourcesDatabase::GetAllItems();
        for (int i = 0; i < kItems; ++i)
            inventory.AddItem(
                ItemInstance(catalogue[static_cast<std::size_t>(i) % catalogue.size()], 1 + i % 10));
        int worn = 0;
        for (const auto& item : inventory.Items()) {
            const EquippableItemSchema* schema = item->Equippable();
            if (schema == nullptr || worn == kWornItems || inventory.IsEquipped(*item))
                continue;
            for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
                if (GameResourcesDatabase::unitClassMapping[unit] == schema->characterClass &&
                    inventory.GetEquippedItem(unit, schema->slot) == nullptr) {
                    inventory.EquipItem(unit, *item);
                    ++worn;
                    break;
                }
            }
        }
        if (worn < kWornItems)
            std::abort();
    }

    std::filesystem::path folder_;
    std::unique_ptr<PreferenceStore> previous_;
    std::unique_ptr<World> world_ = std::make_unique<World>();
    FrameDriver frames_{*world_};
    GlobalControl* hub_ = nullptr;
};

HeavyGame& Game() {
    static HeavyGame game;
    return game;
}

void BM_PeriodicSave_FrameSide(benchmark::State& state) {
    GlobalControl& hub = Game().Hub();
    for (auto _ : state)
        hub.SaveGameNow();
    Prefs().FlushSync();
    state.counters["inventory_bytes"] = static_cast<double>(hub.GetInventory()->ToJson().size());
}
BENCHMARK(BM_PeriodicSave_FrameSide)->Unit(benchmark::kMicrosecond);

void BM_InventoryText(benchmark::State& state) {
    const Inventory& inventory = *Game().Hub().GetInventory();
    for (auto _ : state)
        benchmark::DoNotOptimize(inventory.ToJson());
}
BENCHMARK(BM_InventoryText)->Unit(benchmark::kMicrosecond);

// About a millisecond of main-thread work that touches no memory the writer uses.
double FixedWork() {
    const auto start = std::chrono::steady_clock::now();
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 400'000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
    }
    benchmark::DoNotOptimize(x);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

void BM_SaveAll_OnFrame(benchmark::State& state) {
    HeavyGame& game = Game();
    GlobalControl& hub = game.Hub();
    std::vector<double> samples, processor;
    double quietWork = 1.0;
    int save = 0;
    for (auto _ : state) {
        game.PlayBetweenSaves(++save);
        quietWork = std::min(quietWork, FixedWork());
        const double startProcessor = ThreadSeconds();
        const auto start = std::chrono::steady_clock::now();
        hub.SaveGameNow();
        const double save = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        processor.push_back(ThreadSeconds() - startProcessor);
        const double taken = std::max(0.0, FixedWork() - quietWork);
        samples.push_back(save + taken);
        state.SetIterationTime(samples.back());
    }
    Prefs().FlushSync();
    state.counters["p50_ms"] = Percentile(samples, 0.50) * 1e3;
    state.counters["p99_ms"] = Percentile(samples, 0.99) * 1e3;
    // The save's own processor time on the main thread, which other programs do not disturb.
    state.counters["save_cpu_p50_ms"] = Percentile(processor, 0.50) * 1e3;
    state.counters["save_cpu_p99_ms"] = Percentile(processor, 0.99) * 1e3;
}
BENCHMARK(BM_SaveAll_OnFrame)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orc::game
