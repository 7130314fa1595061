/*
 * Checks the balance tooling in three stages: the plan parsed from a designer's options, the
 * argument list that hands one run to a child, and the summary computed from the result files of
 * finished runs. The parsers are fed plain string vectors and report failure through an error
 * text, so no process is started. The summary test writes its own CSV files into a temporary
 * folder, named by BalanceRunName, because SummariseRuns finds each outcome by that name.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/headless/balance/BalancePlan.h"
#include "app/headless/balance/BalanceRun.h"
#include "app/headless/balance/BalanceSummary.h"
#include "tests/support/TempFolder.h"

namespace orc::app {
namespace {

using Difficulty = game::Enums::LevelDifficulty;

// Mixes both spellings of a value, the next word and the joined form with an equals sign, so one
// call covers the two. Ranges include both ends and combine with single numbers: "1-3,5" becomes
// 1, 2, 3, 5.
TEST(BalancePlan, ReadsWhatADesignerWrites) {
    const auto r = ParseBalancePlan({"--levels", "1-3,5", "--difficulties", "Heroic,Normal", "--seeds=4-6",
                                     "--jobs", "3", "--out", "/tmp/o", "--carry", "fresh", "--limit", "90",
                                     "--plot", "--data", "/tmp/d", "--compare", "/tmp/e"});
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.plan.levels, (std::vector<int>{1, 2, 3, 5}));
    // The order the campaign reaches them, whatever order they were named in.
    EXPECT_EQ(r.plan.difficulties, (std::vector<Difficulty>{Difficulty::Normal, Difficulty::Heroic}));
    EXPECT_EQ(r.plan.seeds, (std::vector<std::uint64_t>{4, 5, 6}));
    EXPECT_EQ(r.plan.jobs, 3);
    EXPECT_EQ(r.plan.out, "/tmp/o");
    EXPECT_EQ(r.plan.carry, BalanceCarry::Fresh);
    EXPECT_DOUBLE_EQ(r.plan.limitSeconds, 90);
    EXPECT_TRUE(r.plan.plot);
    EXPECT_EQ(*r.plan.data, "/tmp/d");
    EXPECT_EQ(*r.plan.compare, "/tmp/e");
}

// The table pairs arguments with a fragment of the expected message, matched as a substring. Among
// the refusals are a descending range, an empty list element, a difficulty in the wrong case and a
// limit that is too large.
TEST(BalancePlan, RefusesWithAMessageNamingTheFault) {
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--levels", "0"}, "--levels needs level numbers"},
        {{"--levels", "5-2"}, "--levels needs level numbers"},
        {{"--levels", "1,,2"}, "--levels needs level numbers"},
        {{"--levels", "-1"}, "--levels needs level numbers"},
        {{"--difficulties", "Easy"}, "'Easy' is no difficulty"},
        {{"--difficulties", "normal"}, "'normal' is no difficulty"},
        {{"--seeds", "1-x"}, "--seeds needs seeds"},
        {{"--jobs", "0"}, "--jobs needs a number from 1 to 256"},
        {{"--carry", "none"}, "--carry needs fresh or campaign"},
        {{"--limit", "0"}, "--limit needs game seconds"},
        {{"--limit", "1e9"}, "--limit needs game seconds"},
        {{"--plot=yes"}, "--plot takes no value"},
        {{"--levels"}, "--levels needs a value"},
        {{"--speed", "2"}, "unknown balance option '--speed'"},
    };
    for (const auto& [args, message] : refused) {
        // A required --out is added to a copy so that its absence cannot be the error found. The
        // case ending in a bare --levels goes in unchanged, since an added word would follow the
        // flag where its value belongs.
        std::vector<std::string> withOut = args;
        withOut.insert(withOut.end(), {"--out", "/tmp/o"});
        // The wrong flag is reported, not the (present) --out.
        const auto r = ParseBalancePlan(args.back() == "--levels" ? args : withOut);
        EXPECT_NE(r.error.find(message), std::string::npos) << "for " << args.front() << ": " << r.error;
    }
    // With every other option valid, a missing --out is itself an error, but a request for help is
    // accepted without it.
    EXPECT_NE(ParseBalancePlan({"--levels", "1"}).error.find("--out DIR"), std::string::npos);
    EXPECT_TRUE(ParseBalancePlan({"--help"}).Ok());
}

TEST(BalancePlan, AChildReadsBackTheRequestItWasGiven) {
    BalanceRunRequest request;
    // Larger than a signed 64-bit integer holds and not exact as a double, so a round trip through
    // either type would change the seed.
    request.seed = 18446744073709551000ull;
    request.carry = BalanceCarry::Campaign;
    request.limitSeconds = 123.25;
    request.levelCount = 6;
    // Deliberately not in ascending order: the comparison of the whole vector below also proves
    // that the sequence of stages survives.
    request.stages = {{1, Difficulty::Normal}, {6, Difficulty::Epic}, {2, Difficulty::Heroic}};
    request.runsDir = "/tmp/runs with blanks";
    request.data = "/tmp/tables";
    std::vector<std::string> args = BalanceRunArguments(request);
    // The first word selects the child's mode and is not part of what ParseBalanceRunArguments
    // reads, so it is removed before parsing.
    ASSERT_EQ(args.front(), "balance-run");
    args.erase(args.begin());
    std::string error;
    const auto read = ParseBalanceRunArguments(args, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, request.seed);
    EXPECT_EQ(read->carry, request.carry);
    EXPECT_DOUBLE_EQ(read->limitSeconds, request.limitSeconds);
    EXPECT_EQ(read->levelCount, 6);
    EXPECT_EQ(read->stages, request.stages);
    EXPECT_EQ(read->runsDir, request.runsDir);
    EXPECT_EQ(*read->data, *request.data);
    EXPECT_EQ(BalanceRunName(request.stages[1], 3), "level6-Epic-seed3");

    // A fresh start plays exactly one stage.
    request.carry = BalanceCarry::Fresh;
    // The request still holds three stages, which is what makes the fresh carry unacceptable when
    // read back.
    args = BalanceRunArguments(request);
    args.erase(args.begin());
    EXPECT_FALSE(ParseBalanceRunArguments(args, error));
}

// The input is unsorted on purpose. The position is q times (n - 1) in sorted order: for 0.25 of
// four values that is 0.75, three quarters of the way from 1 to 2, giving 1.75. An empty list
// gives 0 rather than failing.
TEST(BalanceSummary, QuantilesInterpolateBetweenNeighbours) {
    EXPECT_DOUBLE_EQ(Quantile({4, 1, 3, 2}, 0.5), 2.5);
    EXPECT_DOUBLE_EQ(Quantile({4, 1, 3, 2}, 0.25), 1.75);
    EXPECT_DOUBLE_EQ(Quantile({4, 1, 3, 2}, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(Quantile({4, 1, 3, 2}, 1.0), 4.0);
    EXPECT_DOUBLE_EQ(Quantile({7}, 0.75), 7.0);
    EXPECT_DOUBLE_EQ(Quantile({}, 0.5), 0.0);
}

// Four seeds of one stage: three won (in 300, 100 and 200 s), one stopped at the limit; and one
// seed of a stage the campaign never reached.
TEST(BalanceSummary, FiguresComeFromTheWonRunsAndTheRunsThatReachedTheStage) {
    const test::TempFolder runs("balance-summary");
    const auto write = [&](const BalanceStage& stage, std::uint64_t seed, const std::string& row) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before SummariseRuns reads it.
        std::ofstream(runs / (BalanceRunName(stage, seed) + ".result.csv")) << kBalanceResultHeader << "\n"
                                                                            << row << "\n";
    };
    const BalanceStage epic{2, Difficulty::Epic};
    const BalanceStage heroic{2, Difficulty::Heroic};
    // The fifth and sixth fields tell whether the stage was reached and won, and the seventh is
    // the winning time, left blank without a win. The fourth row has large figures so that it
    // shows wherever it is counted.
    write(epic, 1, "2,Epic,1,campaign,1,1,300.00,300.00,40,10,1000,100,0");
    write(epic, 2, "2,Epic,2,campaign,1,1,100.00,100.00,20,30,3000,300,0");
    write(epic, 3, "2,Epic,3,campaign,1,1,200.00,200.00,30,20,2000,200,0");
    write(epic, 4, "2,Epic,4,campaign,1,0,,900.50,90,90,9000,900,0");
    for (std::uint64_t seed = 1; seed <= 4; ++seed)
        write(heroic, seed, "2,Heroic," + std::to_string(seed) + ",campaign,0,0,,0.00,0,0,0,0,0");
    std::string error;
    const auto rows = SummariseRuns(runs.Path(), {epic, heroic}, {1, 2, 3, 4}, error);
    ASSERT_EQ(rows.size(), 2u) << error;
    EXPECT_EQ(rows[0].runs, 4);
    EXPECT_EQ(rows[0].wins, 3);
    // Times use the three wins only: sorted 100, 200, 300, the quartiles fall halfway between
    // neighbours, at 150 and 250. The 900.50 of the stopped run must not enter.
    EXPECT_DOUBLE_EQ(*rows[0].median, 200);
    EXPECT_DOUBLE_EQ(*rows[0].q1, 150);
    EXPECT_DOUBLE_EQ(*rows[0].q3, 250);
    EXPECT_DOUBLE_EQ(*rows[0].min, 100);
    EXPECT_DOUBLE_EQ(*rows[0].max, 300);
    // The run stopped at the limit still counts for what it killed and earned.
    EXPECT_DOUBLE_EQ(rows[0].kills, 35);
    EXPECT_DOUBLE_EQ(rows[0].earned[1], 2500);
    EXPECT_EQ(rows[1].wins, 0);
    // Without a win there is no time to report, so the median stays empty instead of becoming 0.
    EXPECT_FALSE(rows[1].median);
    // Seconds are printed as minutes and seconds, so the median 200 reads 3:20 and the quartiles
    // 150 and 250 read 2:30–4:10.
    EXPECT_NE(SummaryMarkdown(rows).find("| 2 | Epic | 3/4 | 3:20 | 2:30–4:10 | 1:40–5:00 |"),
              std::string::npos)
        << SummaryMarkdown(rows);
    // Comparing the stage with itself puts equal medians side by side, hence the ratio 1.00.
    EXPECT_NE(
        ComparisonMarkdown(rows, {rows[0], rows[0]}).find("| 2 | Epic | 3/4 | 3:20 | 3/4 | 3:20 | 1.00 |"),
        std::string::npos);

    // A missing outcome is named, not summarised as a loss.
    EXPECT_TRUE(SummariseRuns(runs.Path(), {epic}, {1, 5}, error).empty());
    // Seed 1 has its file and seed 5 has none; one gap empties the whole result, and the error
    // gives the file name to look for.
    EXPECT_NE(error.find("level2-Epic-seed5.result.csv"), std::string::npos) << error;
}

}  // namespace
}  // namespace orc::app
