/*
 * Watches a running game and writes, for each stage of the request, a table of samples and a
 * one-line outcome. Observe is meant to be called again and again as the world advances: it
 * notices a new level, begins the matching stage, samples it every game second and ends it on a
 * win or at the time limit. Its result turns true when the run may stop. Finish comes last and
 * writes an outcome for the stages left over. A failure on the way is remembered and makes Finish
 * return false, but does not lose the other stages.
 */
#include "app/headless/balance/BalanceRecorder.h"

#include <algorithm>
#include <cstdio>

#include "app/headless/balance/BalanceSampler.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/LevelController.h"
#include "game/core/GlobalControl.h"

namespace orc::app {
namespace {

using game::Enums;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

}  // namespace

// `done_` runs parallel to the request's stages, one flag for each index.
BalanceRecorder::BalanceRecorder(const BalanceRunRequest& request)
    : request_(request), done_(request.stages.size(), false) {}

BalanceRecorder::~BalanceRecorder() = default;

bool BalanceRecorder::Observe(World& world) {
    // Once stopped, later calls measure nothing and repeat the answer.
    if (stop_)
        return true;
    game::GlobalControl* hub = game::GlobalControl::HasInstance() ? game::GlobalControl::Instance() : nullptr;
    game::LevelController* level = hub == nullptr ? nullptr : hub->CurrentLevelController();
    // Time without an active level is not counted; the level's clock starts at the first call that
    // finds one.
    if (level == nullptr || !level->gameObject().ActiveInHierarchy())
        return false;
    const double now = world.time().time;
    if (hub_ != hub) {
        // A level run begins (a scene with its own hub): the one recorded before has ended.
        hub_ = hub;
        levelStartedAt_ = now;
        // The game's level index starts at 0, the stage's level number at 1.
        const BalanceStage playing{hub->CurrentLevelIndex() + 1, hub->CurrentDifficulty()};
        if (request_.carry == BalanceCarry::Fresh && playing != request_.stages.front()) {
            // A fresh start opens on its stage; measuring whatever opened instead would mislead.
            std::fprintf(stderr,
                         "orcwatch balance-run: the game opened level %d at %s, not the stage asked for\n",
                         playing.level, Enums::GetEnumName(playing.difficulty).c_str());
            failed_ = true;
            stop_ = true;
            return true;
        }
        // A campaign also passes through levels nobody asked for. They match no stage and are not
        // recorded, yet the time limit below applies to them too. A stage already done is not
        // recorded twice.
        for (std::size_t i = 0; i < request_.stages.size(); ++i) {
            if (!done_[i] && request_.stages[i] == playing) {
                BeginStage(*hub, i);
                break;
            }
        }
    }
    const double elapsed = now - levelStartedAt_;
    if (recording_) {
        // Writes a row for each whole second passed since the last call. At 3.4 s with second 2
        // due, rows 2 and 3 are both written from the present state. The tiny margin keeps
        // rounding from delaying a sample.
        while (elapsed + 1e-9 >= nextSample_ && nextSample_ <= request_.limitSeconds)
            WriteSample(world, nextSample_++, true);
        // Offers at the end of the level are taken as the win. This comes before the limit check,
        // so a win seen in the call that passes the limit still counts.
        if (level->FinishLevelOffers() > 0) {
            EndStage(world, elapsed, true);
            stop_ = std::all_of(done_.begin(), done_.end(), [](bool d) { return d; });
            return stop_;
        }
    }
    if (elapsed > request_.limitSeconds) {
        // The level, asked for or on the campaign's way to one, was not won in time: what comes
        // after it is never reached.
        if (recording_)
            EndStage(world, elapsed, false);
        stop_ = true;
    }
    return stop_;
}

// Opens the stage's sample file and writes its heading. Observe goes on to sample in the same
// call, so the first row is that of second 0.
void BalanceRecorder::BeginStage(game::GlobalControl& hub, std::size_t index) {
    recording_ = index;
    sampler_ = std::make_unique<BalanceSampler>(hub, *hub.CurrentLevelController());
    const std::filesystem::path file =
        request_.runsDir / (BalanceRunName(request_.stages[index], request_.seed) + ".csv");
    csv_.open(file, std::ios::out | std::ios::trunc);
    // Recording goes on without the file, so the outcome can still be written; the run as a whole
    // counts as failed.
    if (!csv_) {
        std::fprintf(stderr, "orcwatch balance-run: cannot write %s\n", file.string().c_str());
        failed_ = true;
    }
    csv_ << "time";
    for (const std::string& column : sampler_->Columns())
        csv_ << ',' << column;
    csv_ << '\n';
    nextSample_ = 0;
}

// Regular samples carry whole seconds such as 12, the closing one two decimals such as 12.34.
void BalanceRecorder::WriteSample(World& world, double seconds, bool whole) {
    csv_ << (whole ? std::to_string(static_cast<long long>(seconds)) : Seconds(seconds));
    for (const std::int64_t value : sampler_->Row(world))
        csv_ << ',' << value;
    csv_ << '\n';
}

void BalanceRecorder::EndStage(World& world, double seconds, bool won) {
    // Copied because `recording_` is emptied before the index is used for the last time.
    const std::size_t index = *recording_;
    // The closing sample is the state at the finish (or at the limit).
    WriteSample(world, seconds, false);
    const std::vector<std::int64_t> row = sampler_->Row(world);
    const std::vector<std::string>& columns = sampler_->Columns();
    // Looks a figure up by its column name, so the sampler's column order does not matter here; an
    // absent column counts as 0.
    const auto value = [&](const std::string& name) -> std::int64_t {
        const auto at = std::find(columns.begin(), columns.end(), name);
        return at == columns.end() ? 0 : row[static_cast<std::size_t>(at - columns.begin())];
    };
    Outcome outcome;
    outcome.reached = true;
    outcome.won = won;
    // Set for a lost stage as well; WriteOutcome leaves the field blank unless the stage was won.
    outcome.secondsToWin = seconds;
    outcome.secondsPlayed = seconds;
    outcome.kills = value(BalanceSampler::kKillsColumn);
    for (const char* resource : {"gold", "wood", "stone", "crystals"})
        outcome.earned.push_back(value(BalanceSampler::EarnedColumn(resource)));
    // The run's log says it too, in the bot's own words beside its status lines.
    std::printf(
        "[balance] level %d at %s %s after %s s of game time: %lld kills, earned gold %lld wood %lld "
        "stone %lld\n",
        request_.stages[index].level, Enums::GetEnumName(request_.stages[index].difficulty).c_str(),
        won ? "won" : "not won", Seconds(seconds).c_str(), static_cast<long long>(outcome.kills),
        static_cast<long long>(outcome.earned[0]), static_cast<long long>(outcome.earned[1]),
        static_cast<long long>(outcome.earned[2]));
    std::fflush(stdout);
    // Flushing first brings out write errors still hidden in the buffer, such as a full disk,
    // before the stream is tested.
    csv_.flush();
    if (!csv_)
        failed_ = true;
    csv_.close();
    sampler_.reset();
    recording_.reset();
    done_[index] = true;
    if (!WriteOutcome(index, outcome))
        failed_ = true;
}

// Writes the stage's single result line and returns false when it could not be put in place.
bool BalanceRecorder::WriteOutcome(std::size_t index, const Outcome& outcome) {
    const BalanceStage& stage = request_.stages[index];
    const std::string name = BalanceRunName(stage, request_.seed);
    // Written beside and renamed into place, so whoever counts the outcomes never reads half of one.
    const std::filesystem::path file = request_.runsDir / (name + ".result.csv");
    // In the same folder as the final file, so the rename stays within one file system.
    const std::filesystem::path partial = request_.runsDir / (name + ".result.partial");
    {
        // The inner block closes the file before it is renamed.
        std::ofstream out(partial, std::ios::out | std::ios::trunc);
        out << kBalanceResultHeader << '\n'
            << stage.level << ',' << Enums::GetEnumName(stage.difficulty) << ',' << request_.seed << ','
            << CarryName(request_.carry) << ',' << (outcome.reached ? 1 : 0) << ',' << (outcome.won ? 1 : 0)
            << ',' << (outcome.won ? Seconds(outcome.secondsToWin) : "") << ','
            << Seconds(outcome.secondsPlayed) << ',' << outcome.kills;
        // An outcome without earnings is padded with zeros, so the line keeps its four resource
        // columns.
        for (std::size_t r = 0; r < 4; ++r)
            out << ',' << (r < outcome.earned.size() ? outcome.earned[r] : 0);
        out << '\n';
        out.flush();
        if (!out)
            return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, file, error);
    return !error;
}

// Gives each stage not yet done a default outcome, so that a reader of the folder finds a line for
// stages never reached too. A second call writes nothing more and returns the same answer.
bool BalanceRecorder::Finish() {
    for (std::size_t i = 0; i < done_.size(); ++i) {
        if (done_[i])
            continue;
        // A run stopped while recording (Ctrl+C) keeps what it sampled, and counts as not won;
        // its figures, cut short, stay out of the summary's medians.
        if (recording_ == i) {
            csv_.close();
            recording_.reset();
        }
        if (!WriteOutcome(i, Outcome{})) {
            failed_ = true;
        }
        done_[i] = true;
    }
    return !failed_;
}

}  // namespace orc::app
