#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/balance/BalancePlan.h"

namespace orc::app {

// One level at one difficulty, as a run measures it.
struct BalanceStage {
    int level = 1;  // from 1
    game::Enums::LevelDifficulty difficulty = game::Enums::LevelDifficulty::Normal;
    bool operator==(const BalanceStage&) const = default;
};

// What one child process of the balance lab plays: with a fresh carry one stage, with the
// campaign carry the bot's campaign from its start through every stage asked for.
struct BalanceRunRequest {
    std::uint64_t seed = 1;
    BalanceCarry carry = BalanceCarry::Campaign;
    double limitSeconds = 3600;
    int levelCount = 1;
    std::vector<BalanceStage> stages;  // in the order the bot's campaign reaches them
    std::filesystem::path runsDir;
    std::optional<std::filesystem::path> data;
};

// "level2-Epic-seed7": the name of a stage's files in the runs folder.
std::string BalanceRunName(const BalanceStage& stage, std::uint64_t seed);
// "2:Epic"; ParseBalanceStage reads it back.
std::string BalanceStageText(const BalanceStage& stage);
std::optional<BalanceStage> ParseBalanceStage(const std::string& text);

// The command line of a child ("balance-run ...") and back.
std::vector<std::string> BalanceRunArguments(const BalanceRunRequest& request);
std::optional<BalanceRunRequest> ParseBalanceRunArguments(const std::vector<std::string>& args,
                                                          std::string& error);

// Plays the request in a throwaway data folder (removed afterwards) and writes, per stage, the
// time series "<name>.csv" and the one-line outcome "<name>.result.csv" into the runs folder.
// Status lines of the bot go to stdout. Returns the process exit status.
int RunBalanceRequest(const BalanceRunRequest& request);

// The outcome file's columns.
inline constexpr const char* kBalanceResultHeader =
    "level,difficulty,seed,carry,reached,won,seconds_to_win,seconds_played,kills,earned_gold,"
    "earned_wood,earned_stone,earned_crystals";

}  // namespace orc::app
