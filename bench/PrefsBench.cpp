// What one periodic save costs: 30 keys, one of them a 100 KB JSON text.
//   BM_PrefsFlush_FrameSide      time the frame loop spends in Flush() (hand-off to the writer)
//   BM_PrefsSave_FrameSide       the frame's whole save: 30 writes plus Flush()
//   BM_PrefsFlush_WriterCommit   time until the writer has committed one save, the writer idle before it
//                                as it is between saves 3 s apart
//   BM_PrefsFlush_WriterBackToBack  the same with saves queued back to back, so some wait behind the
//                                writer's checkpoints (every few dozen saves)
//   BM_PrefsFlushSync_Durable    a synchronous, fsynced save, as at pause and quit
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

constexpr int kKeys = 30;
constexpr std::size_t kBigText = 100 * 1024;

class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orcwatch-prefsbench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
        store_ = orc::PreferenceStore::Open(folder_ / "prefs.sqlite3");
        big_.assign(kBigText, 'j');
        Save(0);
        store_->FlushSync();
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // One periodic save's worth of writes, every value different from the last save.
    void Save(int round) {
        for (int key = 0; key < kKeys - 1; ++key) {
            const std::string name = "Key" + std::to_string(key);
            switch (key % 3) {
                case 0:
                    store_->SetInt(name, round + key);
                    break;
                case 1:
                    store_->SetFloat(name, static_cast<float>(round) * 0.5f + static_cast<float>(key));
                    break;
                default:
                    store_->SetString(name, "{\"round\":" + std::to_string(round) + "}");
                    break;
            }
        }
        big_[static_cast<std::size_t>(round) % kBigText] = static_cast<char>('a' + round % 26);
        store_->SetString("Inventory", big_);
    }

    orc::PreferenceStore& Store() { return *store_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<orc::PreferenceStore> store_;
    std::string big_;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void BM_PrefsFlush_FrameSide(benchmark::State& state) {
    BenchStore bench;
    int round = 1;
    for (auto _ : state) {
        bench.Save(round++);
        const auto start = Clock::now();
        bench.Store().Flush();
        state.SetIterationTime(Seconds(start));
        bench.Store().WaitUntilWritten();  // saves are 3 s apart: the writer is idle again by the next one
    }
}
BENCHMARK(BM_PrefsFlush_FrameSide)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsSave_FrameSide(benchmark::State& state) {
    BenchStore bench;
    int round = 1;
    for (auto _ : state) {
        const auto start = Clock::now();
        bench.Save(round++);
        bench.Store().Flush();
        state.SetIterationTime(Seconds(start));
        bench.Store().WaitUntilWritten();
    }
}
BENCHMARK(BM_PrefsSave_FrameSide)->UseManualTime()->Unit(benchmark::kMicrosecond);

void MeasureWriterCommits(benchmark::State& state, std::chrono::milliseconds idleBetweenSaves) {
    BenchStore bench;
    int round = 1;
    std::vector<double> times;
    for (auto _ : state) {
        bench.Save(round++);
        const auto start = Clock::now();
        bench.Store().Flush();
        bench.Store().WaitUntilWritten();
        const double seconds = Seconds(start);
        times.push_back(seconds);
        state.SetIterationTime(seconds);
        std::this_thread::sleep_for(idleBetweenSaves);  // lets a checkpoint after this commit finish
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median_ms"] = times[times.size() / 2] * 1e3;
        state.counters["p99_ms"] = times[times.size() * 99 / 100] * 1e3;
        state.counters["slowest_ms"] = times.back() * 1e3;
    }
}

void BM_PrefsFlush_WriterCommit(benchmark::State& state) {
    MeasureWriterCommits(state, std::chrono::milliseconds(25));
}
BENCHMARK(BM_PrefsFlush_WriterCommit)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_PrefsFlush_WriterBackToBack(benchmark::State& state) {
    MeasureWriterCommits(state, std::chrono::milliseconds(0));
}
BENCHMARK(BM_PrefsFlush_WriterBackToBack)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PrefsFlushSync_Durable(benchmark::State& state) {
    BenchStore bench;
    int round = 1;
    for (auto _ : state) {
        bench.Save(round++);
        const auto start = Clock::now();
        bench.Store().FlushSync();
        state.SetIterationTime(Seconds(start));
    }
}
BENCHMARK(BM_PrefsFlushSync_Durable)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
