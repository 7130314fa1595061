#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Enums.h"

namespace orc::app {

// Where a measured level run starts from: a kingdom that only has the levels before it won
// (fresh), or the state the bot's own campaign had when it reached the level (campaign).
enum class BalanceCarry { Fresh, Campaign };

// What `orcwatch balance` was asked to measure.
struct BalancePlan {
    std::vector<int> levels;  // level numbers, from 1
    std::vector<game::Enums::LevelDifficulty> difficulties;
    std::vector<std::uint64_t> seeds;
    int jobs = 1;
    std::filesystem::path out;
    BalanceCarry carry = BalanceCarry::Campaign;
    // Game seconds a level may take before its run counts as lost.
    double limitSeconds = 3600;
    bool plot = false;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> compare;
    bool help = false;
};

struct BalancePlanParse {
    BalancePlan plan;
    std::string error;  // empty when the command line was understood
    bool Ok() const { return error.empty(); }
};

// The arguments after "balance". Checks the form only; whether the levels exist and the tables
// load is for the caller, once it has read the tables.
BalancePlanParse ParseBalancePlan(const std::vector<std::string>& args);
std::string BalanceUsageText();

// "1-5", "1,3,7-9": ascending, each once. False when the text is none of that or names a number
// outside [lowest, highest].
bool ParseNumberList(const std::string& text, std::uint64_t lowest, std::uint64_t highest,
                     std::vector<std::uint64_t>& out);

const char* CarryName(BalanceCarry carry);

}  // namespace orc::app
