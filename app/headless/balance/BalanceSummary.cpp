/*
 * Condenses the files that balance runs leave behind into one row per stage, and writes tables for
 * reading, comparing and plotting. SummariseRuns reads the outcome of every stage and seed, and
 * the summary and comparison functions format its rows without touching the run files again.
 * WritePlotTables goes back to the runs folder, because it also needs the samples taken during
 * each run. A missing outcome fails the summary, while the plot tables just go without it. Text
 * meant for people shows a dash where a figure is absent, and CSV leaves the cell empty.
 */
#include "app/headless/balance/BalanceSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "app/headless/AutoplayReport.h"

namespace orc::app {
namespace {

using game::Enums;

// The order is fixed by its readers: SummaryMarkdown picks earned amounts by position, and the
// heading in WriteSummaryCsv names the four in this sequence.
constexpr const char* kResources[] = {"gold", "wood", "stone", "crystals"};

// Splits at every comma and knows no quoting, so cells must not contain commas themselves.
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, ','))
        cells.push_back(cell);
    // std::getline yields nothing after a final comma, so the empty last cell is added by hand:
    // "a,b," gives three cells, not two.
    if (!line.empty() && line.back() == ',')
        cells.emplace_back();
    return cells;
}

// A CSV file as its header and rows of cells.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // Returns -1 for an unknown name, which callers must check before they index a row.
    int Column(const std::string& name) const {
        const auto at = std::find(header.begin(), header.end(), name);
        return at == header.end() ? -1 : static_cast<int>(at - header.begin());
    }
};

// Gives no table when the file cannot be opened or has no first line. A file with only a header
// gives a table without rows, and blank lines are dropped.
std::optional<Table> ReadTable(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        return std::nullopt;
    Table table;
    std::string line;
    if (!std::getline(in, line))
        return std::nullopt;
    table.header = SplitCsv(line);
    while (std::getline(in, line)) {
        if (!line.empty())
            table.rows.push_back(SplitCsv(line));
    }
    return table;
}

// Text that does not start with a number also becomes 0, because strtod returns that when it can
// convert nothing.
double Number(const std::string& text) {
    return text.empty() ? 0.0 : std::strtod(text.c_str(), nullptr);
}

std::string Figure(double value, int decimals = 0) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// An absent value stays an empty cell so that it cannot be mistaken for a measured 0.
std::string Optional(const std::optional<double>& value, int decimals = 1) {
    return value ? Figure(*value, decimals) : "";
}

std::string ClockOf(const std::optional<double>& seconds) {
    // Adding half a second rounds to the nearest second once the fraction is dropped: 284.6 goes
    // in as 285.1.
    return seconds ? AutoplayReport::Clock(*seconds + 0.5) : "–";
}

// The bar inside the text is a Markdown cell border, so one name fills both the Level and the
// Difficulty column.
std::string StageName(const BalanceStage& stage) {
    return std::to_string(stage.level) + " | " + Enums::GetEnumName(stage.difficulty);
}

// "4:45–5:10", or "–" without a won run.
std::string Span(const std::optional<double>& from, const std::optional<double>& to) {
    return from && to ? ClockOf(from) + "–" + ClockOf(to) : "–";
}

}  // namespace

// Interpolates linearly between the two nearest sorted values. For 10, 20, 30, 40 and a fraction
// of 0.25 the position is 0.75, which gives 10 + 10 * 0.75 = 17.5. The fraction must lie between 0
// and 1. The values are taken by copy because they get sorted.
double Quantile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const double at = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // The clamp matters for a single value and for a fraction of 1, where the next index would be
    // past the end.
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

std::vector<BalanceSummaryRow> SummariseRuns(const std::filesystem::path& runsDir,
                                             const std::vector<BalanceStage>& stages,
                                             const std::vector<std::uint64_t>& seeds, std::string& error) {
    std::vector<BalanceSummaryRow> rows;
    for (const BalanceStage& stage : stages) {
        BalanceSummaryRow row;
        row.stage = stage;
        std::vector<double> times, kills;
        std::vector<std::vector<double>> earned(std::size(kResources));
        for (const std::uint64_t seed : seeds) {
            const auto file = runsDir / (BalanceRunName(stage, seed) + ".result.csv");
            const auto table = ReadTable(file);
            // Each outcome file must hold exactly one row. Anything else abandons the whole
            // summary, since a median over fewer seeds than asked for would look like a complete
            // one.
            if (!table || table->rows.size() != 1) {
                error = "the outcome " + file.string() + " is missing or unreadable";
                return {};
            }
            const auto& cells = table->rows.front();
            // A missing column or a row that is too short reads as empty text, which counts as not
            // won, not reached or 0.
            const auto cell = [&](const char* name) -> std::string {
                const int column = table->Column(name);
                return column >= 0 && static_cast<std::size_t>(column) < cells.size() ? cells[column] : "";
            };
            ++row.runs;
            // Times come from won runs only, while kills and earnings come from every run that
            // reached the stage. With five seeds, four reaching it and three winning, the median
            // time covers three runs, the median kills four, and wins read 3 of 5.
            if (cell("won") == "1") {
                ++row.wins;
                times.push_back(Number(cell("seconds_to_win")));
            }
            if (cell("reached") == "1") {
                kills.push_back(Number(cell("kills")));
                for (std::size_t r = 0; r < std::size(kResources); ++r)
                    earned[r].push_back(Number(cell((std::string("earned_") + kResources[r]).c_str())));
            }
        }
        // Without a win the time figures are not set, because Quantile would answer 0 for an empty
        // list and that would read as an instant win.
        if (!times.empty()) {
            row.median = Quantile(times, 0.5);
            row.q1 = Quantile(times, 0.25);
            row.q3 = Quantile(times, 0.75);
            row.min = *std::min_element(times.begin(), times.end());
            row.max = *std::max_element(times.begin(), times.end());
        }
        row.kills = Quantile(kills, 0.5);
        // Adds one entry per resource even when no run reached the stage, so the fixed positions
        // read in SummaryMarkdown exist.
        for (const auto& amounts : earned)
            row.earned.push_back(Quantile(amounts, 0.5));
        rows.push_back(row);
    }
    return rows;
}

bool WriteSummaryCsv(const std::filesystem::path& file, const std::vector<BalanceSummaryRow>& rows) {
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    out << "level,difficulty,runs,wins,median_seconds,q1_seconds,q3_seconds,min_seconds,max_seconds,"
           "median_kills,median_earned_gold,median_earned_wood,median_earned_stone,median_earned_crystals\n";
    for (const BalanceSummaryRow& row : rows) {
        out << row.stage.level << ',' << Enums::GetEnumName(row.stage.difficulty) << ',' << row.runs << ','
            << row.wins << ',' << Optional(row.median) << ',' << Optional(row.q1) << ',' << Optional(row.q3)
            << ',' << Optional(row.min) << ',' << Optional(row.max) << ',' << Figure(row.kills, 1);
        for (const double amount : row.earned)
            out << ',' << Figure(amount, 1);
        out << '\n';
    }
    // Output is buffered, so a full disk may show only at the flush. The stream also stays failed
    // if the file could not be opened, and one test at the end covers both.
    out.flush();
    return static_cast<bool>(out);
}

std::string SummaryMarkdown(const std::vector<BalanceSummaryRow>& rows) {
    std::string text =
        "| Level | Difficulty | Wins | Median | Quartiles | Range | Kills | Gold earned | Wood earned | "
        "Stone earned |\n|---|---|---|---|---|---|---|---|---|---|\n";
    for (const BalanceSummaryRow& row : rows) {
        // Rows need at least three earned amounts, which SummariseRuns provides; the fourth,
        // crystals, appears only in the CSV.
        text += "| " + StageName(row.stage) + " | " + std::to_string(row.wins) + "/" +
                std::to_string(row.runs) + " | " + ClockOf(row.median) + " | " + Span(row.q1, row.q3) +
                " | " + Span(row.min, row.max) + " | " + Figure(row.kills) + " | " + Figure(row.earned[0]) +
                " | " + Figure(row.earned[1]) + " | " + Figure(row.earned[2]) + " |\n";
    }
    return text;
}

// Rows are paired by position and named after the base, so both lists must come from the same
// stages in the same order. Extra rows of the longer list are dropped.
std::string ComparisonMarkdown(const std::vector<BalanceSummaryRow>& base,
                               const std::vector<BalanceSummaryRow>& other) {
    std::string text =
        "| Level | Difficulty | Wins A | Median A | Wins B | Median B | B / A |\n"
        "|---|---|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < base.size() && i < other.size(); ++i) {
        const BalanceSummaryRow& a = base[i];
        const BalanceSummaryRow& b = other[i];
        // A ratio below 1 means that B wins faster: medians of 300 for A and 240 for B give 0.80.
        // The test for a positive base median prevents a division by zero.
        const std::string ratio =
            a.median && b.median && *a.median > 0 ? Figure(*b.median / *a.median, 2) : "–";
        text += "| " + StageName(a.stage) + " | " + std::to_string(a.wins) + "/" + std::to_string(a.runs) +
                " | " + ClockOf(a.median) + " | " + std::to_string(b.wins) + "/" + std::to_string(b.runs) +
                " | " + ClockOf(b.median) + " | " + ratio + " |\n";
    }
    return text;
}

bool WriteComparisonCsv(const std::filesystem::path& file, const std::vector<BalanceSummaryRow>& base,
                        const std::vector<BalanceSummaryRow>& other) {
    std::ofstream out(file, std::ios::out | std::ios::trunc);
    out << "level,difficulty,wins_a,median_seconds_a,wins_b,median_seconds_b,median_ratio\n";
    for (std::size_t i = 0; i < base.size() && i < other.size(); ++i) {
        const BalanceSummaryRow& a = base[i];
        const BalanceSummaryRow& b = other[i];
        // Pairs rows as ComparisonMarkdown does, but keeps plain seconds and three decimals in the
        // ratio, and leaves it empty where it cannot be formed.
        out << a.stage.level << ',' << Enums::GetEnumName(a.stage.difficulty) << ',' << a.wins << ','
            << Optional(a.median) << ',' << b.wins << ',' << Optional(b.median) << ','
            << (a.median && b.median && *a.median > 0 ? Figure(*b.median / *a.median, 3) : "") << '\n';
    }
    out.flush();
    return static_cast<bool>(out);
}

// Writes the win times of all stages to one file and a band file for each stage with the spread
// over seeds at each second. Returns false only when one of these files cannot be written.
bool WritePlotTables(const std::filesystem::path& out, const std::filesystem::path& runsDir,
                     const std::vector<BalanceStage>& stages, const std::vector<std::uint64_t>& seeds,
                     std::string& error) {
    const std::vector<std::string> series = {"gold", "wood", "stone", "army", "mobs"};
    std::error_code ignored;
    // The error is ignored here because a folder that could not be made shows up below as a band
    // file that fails to write.
    std::filesystem::create_directories(out / "bands", ignored);
    std::ofstream times(out / "times.csv", std::ios::out | std::ios::trunc);
    times << "level,difficulty,seed,seconds_to_win\n";
    for (const BalanceStage& stage : stages) {
        // second -> per series, the values of the seeds that sampled that second
        std::map<long long, std::vector<std::vector<double>>> bySecond;
        for (const std::uint64_t seed : seeds) {
            const std::string name = BalanceRunName(stage, seed);
            if (const auto result = ReadTable(runsDir / (name + ".result.csv"));
                result && result->rows.size() == 1) {
                const int won = result->Column("won");
                const int seconds = result->Column("seconds_to_win");
                const auto& cells = result->rows.front();
                if (won >= 0 && seconds >= 0 && cells[won] == "1")
                    times << stage.level << ',' << Enums::GetEnumName(stage.difficulty) << ',' << seed << ','
                          << cells[seconds] << '\n';
            }
            // The samples are read whether or not the run was won, so lost runs shape the bands
            // too.
            const auto table = ReadTable(runsDir / (name + ".csv"));
            if (!table)
                continue;
            // Positions are looked up anew for each file, by name, so the bands do not depend on
            // the column order of a run.
            std::vector<int> columns;
            for (const std::string& s : series)
                columns.push_back(table->Column(s));
            for (const auto& cells : table->rows) {
                // Whole seconds only: the closing sample of a run falls between them.
                if (cells.empty() || cells[0].find('.') != std::string::npos)
                    continue;
                // The map keeps the seconds in ascending order for the output. The resize makes
                // one list per series when a second is first seen and changes nothing when later
                // seeds add to it.
                auto& values = bySecond[std::stoll(cells[0])];
                values.resize(series.size());
                for (std::size_t s = 0; s < series.size(); ++s) {
                    if (columns[s] >= 0 && static_cast<std::size_t>(columns[s]) < cells.size())
                        values[s].push_back(Number(cells[static_cast<std::size_t>(columns[s])]));
                }
            }
        }
        const auto file =
            out / "bands" /
            ("level" + std::to_string(stage.level) + "-" + Enums::GetEnumName(stage.difficulty) + ".csv");
        std::ofstream band(file, std::ios::out | std::ios::trunc);
        band << "time,runs";
        for (const std::string& s : series)
            band << ',' << s << "_min," << s << "_median," << s << "_max";
        band << '\n';
        for (const auto& [second, values] : bySecond) {
            // The run count is the number of values in the first series, so it shrinks as shorter
            // runs end. If three seeds were sampled up to seconds 100, 120 and 150, the line for
            // second 130 says 1.
            band << second << ',' << (values.empty() ? 0 : values[0].size());
            for (const auto& v : values) {
                // min_element and max_element return the end iterator for an empty list, which
                // must not be dereferenced, hence the fallback to 0. The median keeps one decimal
                // because it can fall between two samples: 3 and 4 give 3.5.
                band << ',' << Figure(v.empty() ? 0 : *std::min_element(v.begin(), v.end())) << ','
                     << Figure(Quantile(v, 0.5), 1) << ','
                     << Figure(v.empty() ? 0 : *std::max_element(v.begin(), v.end()));
            }
            band << '\n';
        }
        band.flush();
        // Checked for each stage, so the first band file that fails ends the work and is named in
        // the error.
        if (!band) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    // The win times are collected across all stages, so this file can be checked only after the
    // last one.
    times.flush();
    if (!times) {
        error = "cannot write " + (out / "times.csv").string();
        return false;
    }
    return true;
}

}  // namespace orc::app
