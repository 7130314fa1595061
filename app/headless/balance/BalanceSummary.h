#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/balance/BalanceRun.h"

namespace orc::app {

// The figures of one level at one difficulty over its seeds.
struct BalanceSummaryRow {
    BalanceStage stage;
    int runs = 0;
    int wins = 0;
    // Over the runs won; absent when none was.
    std::optional<double> median, q1, q3, min, max;
    // Medians over the runs that reached the stage.
    double kills = 0;
    std::vector<double> earned;  // gold, wood, stone, crystals
};

// The value below which `fraction` of the sorted values lie, interpolating between neighbours
// (the median of 1, 2, 3, 4 is 2.5).
double Quantile(std::vector<double> values, double fraction);

// Reads the outcome files of the runs folder, one row per stage asked for in `stages` order.
// `error` names a file that is missing or cannot be read.
std::vector<BalanceSummaryRow> SummariseRuns(const std::filesystem::path& runsDir,
                                             const std::vector<BalanceStage>& stages,
                                             const std::vector<std::uint64_t>& seeds, std::string& error);

// summary.csv: one line per row.
bool WriteSummaryCsv(const std::filesystem::path& file, const std::vector<BalanceSummaryRow>& rows);
// The rows as a Markdown table.
std::string SummaryMarkdown(const std::vector<BalanceSummaryRow>& rows);
// Two summaries of the same stages side by side, with the ratio of their median times.
std::string ComparisonMarkdown(const std::vector<BalanceSummaryRow>& base,
                               const std::vector<BalanceSummaryRow>& other);
bool WriteComparisonCsv(const std::filesystem::path& file, const std::vector<BalanceSummaryRow>& base,
                        const std::vector<BalanceSummaryRow>& other);

// For the plots: per stage, "bands/<level>-<Difficulty>.csv" with, for every whole game-second,
// the lowest, median and highest wallet amounts, army and mobs over the seeds still playing, and
// "times.csv" with every won run's time. False with `error` when a file cannot be written.
bool WritePlotTables(const std::filesystem::path& out, const std::filesystem::path& runsDir,
                     const std::vector<BalanceStage>& stages, const std::vector<std::uint64_t>& seeds,
                     std::string& error);

}  // namespace orc::app
