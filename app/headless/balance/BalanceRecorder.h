#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

#include "app/headless/balance/BalanceRun.h"
#include "engine/core/Object.h"

namespace orc {
class World;
}
namespace orc::game {
class GlobalControl;
}

namespace orc::app {

class BalanceSampler;

// Watches the frames of a balance run: when a stage asked for begins it writes one sample per
// game-second to the stage's CSV, and when the level offers its finish (or the time limit passes)
// it writes the stage's outcome. Tells the runner to stop once nothing is left to measure.
class BalanceRecorder {
public:
    explicit BalanceRecorder(const BalanceRunRequest& request);
    ~BalanceRecorder();
    BalanceRecorder(const BalanceRecorder&) = delete;
    BalanceRecorder& operator=(const BalanceRecorder&) = delete;

    // Once per frame; true when the run should end.
    bool Observe(World& world);
    // Writes the outcome of every stage the run did not reach. False when a file could not be
    // written.
    bool Finish();

private:
    struct Outcome {
        bool reached = false;
        bool won = false;
        double secondsToWin = 0;
        double secondsPlayed = 0;
        std::int64_t kills = 0;
        std::vector<std::int64_t> earned;  // per resource
    };
    void BeginStage(game::GlobalControl& hub, std::size_t index);
    void WriteSample(World& world, double seconds, bool whole);
    void EndStage(World& world, double seconds, bool won);
    bool WriteOutcome(std::size_t index, const Outcome& outcome);

    BalanceRunRequest request_;
    std::vector<bool> done_;
    Ref<game::GlobalControl> hub_;
    double levelStartedAt_ = 0;
    // The stage being recorded.
    std::optional<std::size_t> recording_;
    std::unique_ptr<BalanceSampler> sampler_;
    std::ofstream csv_;
    int nextSample_ = 0;
    bool failed_ = false;
    bool stop_ = false;
};

}  // namespace orc::app
