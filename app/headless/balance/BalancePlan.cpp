/*
 * Turns the command line of a balance run into a plan and checks the form of each value. Options
 * that take a value are looked up in a table of handlers; a handler checks its text, writes to the
 * plan and returns an error message, empty for success. Parsing stops at the first error, so the
 * plan of a failed result may be half filled. A valued option given twice keeps its last value.
 */
#include "app/headless/balance/BalancePlan.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>

namespace orc::app {
namespace {

using game::Enums;

// Accepts digits only, over the full length of the text. from_chars takes no sign or leading space
// for an unsigned number, the end check refuses "12x", and a number too large for 64 bits is
// reported through `ec`.
bool ParseWhole(std::string_view text, std::uint64_t& out) {
    if (text.empty())
        return false;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// A whole number of game seconds, or a plain decimal one; at most a day per level.
bool ParseLimit(const std::string& text, double& out) {
    // Filtered first because strtod would also take signs, exponents, hexadecimal, "inf" and
    // "nan".
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The end check catches what the filter lets through: strtod stops after "1.2" in "1.2.3" and
    // reads nothing from a lone ".".
    return end == text.c_str() + text.size() && out > 0 && out <= 86400;
}

// With "--jobs", "a number from 1 to 256" and "0" it gives: --jobs needs a number from 1 to 256,
// not '0'.
std::string Expected(const std::string& flag, const std::string& what, const std::string& value) {
    return flag + " needs " + what + ", not '" + value + "'";
}

}  // namespace

const char* CarryName(BalanceCarry carry) {
    return carry == BalanceCarry::Fresh ? "fresh" : "campaign";
}

// Reads comma separated numbers and ranges, then sorts them and drops repeats. On false, `out` may
// already hold the parts read before the bad one.
bool ParseNumberList(const std::string& text, std::uint64_t lowest, std::uint64_t highest,
                     std::vector<std::uint64_t>& out) {
    out.clear();
    std::size_t start = 0;
    // The `<=` makes an empty text or a trailing comma yield one more, empty part, which is then
    // refused.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part(text.data() + start, comma - start);
        std::uint64_t first = 0, last = 0;
        // Both ends of a range are required, so "-5" and "3-" fail.
        if (const auto dash = part.find('-'); dash != std::string_view::npos) {
            if (!ParseWhole(part.substr(0, dash), first) || !ParseWhole(part.substr(dash + 1), last))
                return false;
        } else if (ParseWhole(part, first)) {
            last = first;
        } else {
            return false;
        }
        // The last test limits how far a single range may reach, so a mistyped one cannot fill the
        // memory.
        if (first > last || first < lowest || last > highest || last - first > 100000)
            return false;
        for (std::uint64_t n = first; n <= last; ++n)
            out.push_back(n);
        start = comma + 1;
    }
    // "3,1-4" is collected as 3, 1, 2, 3, 4 and leaves as 1, 2, 3, 4.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return !out.empty();
}

// The defaults named here are set in ParseBalancePlan and in the BalancePlan struct, so a change
// there has to be repeated in this text.
std::string BalanceUsageText() {
    return "Usage: orcwatch balance [options]\n"
           "Plays levels with the bot, headless and in parallel, and writes what happened as CSV.\n"
           "\n"
           "  --levels LIST         level numbers, e.g. 1-5 or 1,3 (default: every level)\n"
           "  --difficulties LIST   Normal, Epic and/or Heroic, comma separated (default: Normal)\n"
           "  --seeds LIST          random seeds, e.g. 1-16 (default: 1-4)\n"
           "  --jobs N              runs at once (default: half the cores)\n"
           "  --out DIR             where the CSVs, the logs and the plots go (required)\n"
           "  --carry fresh|campaign  start each level with only the levels before it won (fresh)\n"
           "                        or as the bot's own campaign reached it (default: campaign)\n"
           "  --limit SECONDS       game seconds a level may take before the run counts as lost\n"
           "                        (default: 3600)\n"
           "  --data DIR            play with another copy of the authored tables\n"
           "  --compare DIR2        also play with the tables in DIR2 and compare the two\n"
           "  --plot                draw PNG and SVG charts with gnuplot (scripts/balance_plots.sh)\n"
           "  --help                show this text\n";
}

BalancePlanParse ParseBalancePlan(const std::vector<std::string>& args) {
    BalancePlanParse result;
    BalancePlan& plan = result.plan;
    // hardware_concurrency may return 0, and half of a single core is 0 too; at least one job is
    // kept. The levels stay empty here, which the caller reads as every level.
    plan.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency() / 2));
    plan.difficulties = {Enums::LevelDifficulty::Normal};
    plan.seeds = {1, 2, 3, 4};
    using Handler = std::function<std::string(const std::string&)>;
    // The handlers write through references to the local plan, so the table must not outlive this
    // call.
    const std::map<std::string, Handler> valued = {
        {"--levels",
         [&](const std::string& v) -> std::string {
             std::vector<std::uint64_t> numbers;
             if (!ParseNumberList(v, 1, 1000, numbers))
                 return Expected("--levels", "level numbers such as 1-5 or 1,3", v);
             // The upper bound of 1000 checked above means each number fits an int.
             plan.levels.assign(numbers.begin(), numbers.end());
             return "";
         }},
        {"--difficulties",
         [&](const std::string& v) -> std::string {
             // Drops the default, so asking for Epic alone does not measure Normal as well.
             plan.difficulties.clear();
             std::size_t start = 0;
             while (start <= v.size()) {
                 const std::size_t comma = std::min(v.find(',', start), v.size());
                 const std::string name = v.substr(start, comma - start);
                 const auto difficulty = Enums::TryParseEnum<Enums::LevelDifficulty>(name);
                 if (!difficulty)
                     return "--difficulties takes Normal, Epic and Heroic; '" + name + "' is no difficulty";
                 if (std::find(plan.difficulties.begin(), plan.difficulties.end(), *difficulty) ==
                     plan.difficulties.end())
                     plan.difficulties.push_back(*difficulty);
                 start = comma + 1;
             }
             // Enum order, so the order of the stages does not depend on how the list was typed.
             std::sort(plan.difficulties.begin(), plan.difficulties.end());
             return "";
         }},
        {"--seeds",
         [&](const std::string& v) -> std::string {
             // The largest 64-bit value is excluded because the range loop in ParseNumberList
             // counts one past the last number; there it would wrap to 0 and never end.
             if (!ParseNumberList(v, 0, UINT64_MAX - 1, plan.seeds))
                 return Expected("--seeds", "seeds such as 1-16 or 3,7", v);
             return "";
         }},
        {"--jobs",
         [&](const std::string& v) -> std::string {
             std::uint64_t n = 0;
             // The range is checked while still 64 bits wide, before the cast to int.
             if (!ParseWhole(v, n) || n < 1 || n > 256)
                 return Expected("--jobs", "a number from 1 to 256", v);
             plan.jobs = static_cast<int>(n);
             return "";
         }},
        {"--out",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--out needs a folder";
             plan.out = v;
             return "";
         }},
        {"--carry",
         [&](const std::string& v) -> std::string {
             if (v == "fresh")
                 plan.carry = BalanceCarry::Fresh;
             else if (v == "campaign")
                 plan.carry = BalanceCarry::Campaign;
             else
                 return Expected("--carry", "fresh or campaign", v);
             return "";
         }},
        {"--limit",
         [&](const std::string& v) -> std::string {
             if (!ParseLimit(v, plan.limitSeconds))
                 return Expected("--limit", "game seconds from 1 to 86400", v);
             return "";
         }},
        {"--data",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--data needs a folder";
             plan.data = v;
             return "";
         }},
        {"--compare",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--compare needs a folder";
             plan.compare = v;
             return "";
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--name=value" at the first equals sign, so the value may contain more of them.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        // Switches are handled before the table because they take no value; "--plot=1" is an
        // error.
        if (arg == "--plot" || arg == "--help" || arg == "-h") {
            if (inlineValue) {
                result.error = arg + " takes no value";
                return result;
            }
            (arg == "--plot" ? plan.plot : plan.help) = true;
            continue;
        }
        const auto handler = valued.find(arg);
        if (handler == valued.end()) {
            result.error = "unknown balance option '" + args[i] + "'";
            return result;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return result;
            }
            // Moves past the value, so the loop does not read it as the next option.
            value = args[++i];
        }
        result.error = handler->second(value);
        if (!result.error.empty())
            return result;
    }
    // Asking for help needs no folder. The other arguments are still checked, so a mistake among
    // them is reported instead of the help.
    if (!plan.help && plan.out.empty())
        result.error = "balance needs --out DIR, the folder its CSVs go to";
    return result;
}

}  // namespace orc::app
