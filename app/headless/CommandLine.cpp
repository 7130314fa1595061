/*
 * Turns the program's arguments into an Options value or one error text. ParseCommandLine walks
 * the arguments once and looks each up in two tables: switches, which set a bool, and valued
 * options, whose handlers check the text with the helpers above and store the result. An empty
 * error string means success throughout. The first error ends the walk, and options read before it
 * stay set in the result, so the error has to be looked at first.
 */
#include "app/headless/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace orc::app {
namespace {

// The whole text has to be a number: "12x" stops early at the x and fails, as do an empty text, a
// leading blank or plus sign, and a value too large for T. On failure `out` keeps its old value.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last;
}

// Plain decimal only ("90", "2.5", ".5", "1e3"): strtod alone would also take "0x1p4", "inf",
// "nan" and leading blanks, which no one means as a number of seconds.
bool IsDecimalNumber(const std::string& text) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    // Digits on both sides of the point are added up, so "5." and ".5" pass with a count of 1,
    // while "." and "-5" fail with 0.
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        // An exponent mark needs digits after it: "1e3" passes, "1e" and "1e+" do not.
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

std::string ParseSeconds(const std::string& text, double& out) {
    const std::string wrong = "--seconds needs a positive decimal number of seconds, not '" + text + "'";
    if (!IsDecimalNumber(text))
        return wrong;
    // from_chars for double is not in every standard library we build with; strtod is exact enough.
    out = std::strtod(text.c_str(), nullptr);
    // The shape check lets "0" and "0.0" through; they are turned down here.
    if (!(out > 0))
        return wrong;
    // A huge exponent such as "1e999" becomes infinity in strtod and fails this limit.
    if (!(out <= kMaxRunSeconds))
        return "--seconds can be at most " + std::to_string(static_cast<long long>(kMaxRunSeconds)) +
               " (about 31 years), not '" + text + "'";
    return "";
}

bool ParseWindow(const std::string& text, WindowSize& out) {
    // Splits at the first small x: "540x960" gives 540 and 960. In "540x960x2" the second part is
    // "960x2", which ParseNumber refuses.
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    if (!ParseNumber(text.substr(0, x), w) || !ParseNumber(text.substr(x + 1), h))
        return false;
    // Both ends are allowed, so 64x64 and 16384x16384 pass. `out` is written only after this
    // check, which lets the caller pass the option itself.
    if (w < 64 || h < 64 || w > 16384 || h > 16384)
        return false;
    out = {w, h};
    return true;
}

}  // namespace

std::string UsageText() {
    // Nothing ties this text to the tables in ParseCommandLine, so a new option has to be added in
    // both places. The subcommand words are in neither table and would be answered there as
    // unknown options.
    return "Usage: orcwatch [options]\n"
           "       orcwatch export-save FILE [--data-dir DIR]   write the whole save to FILE as JSON\n"
           "       orcwatch import-save FILE [--data-dir DIR]   replace the save with FILE (the old one\n"
           "                                                    is backed up first)\n"
           "       orcwatch balance --out DIR [options]         play levels with the bot over many seeds\n"
           "                                                    and write CSVs (see balance --help)\n"
           "\n"
           "  --headless            run without a window (also when no display is available)\n"
           "  --seconds S           run S seconds of game time, then quit\n"
           "  --fast                headless: run the game as fast as the machine allows, not at\n"
           "                        real time\n"
           "  --data-dir DIR        keep the save and the log in DIR (default: $ORCWATCH_DATA_DIR,\n"
           "                        else $XDG_DATA_HOME/orcwatch, else ~/.local/share/orcwatch)\n"
           "  --seed N              make every random draw replayable from N\n"
           "  --autoplay            let a simple bot play (headless: one line per game minute)\n"
           "  --dev                 open the developer panel (F1 toggles it)\n"
           "  --no-analytics        write no analytics.jsonl (also: ORCWATCH_NO_ANALYTICS=1)\n"
           "  --window WxH          window size in pixels (default 540x960)\n"
           "  --fullscreen          start in fullscreen (F11 toggles it)\n"
           "  --fps-cap N           cap the frame rate at N frames per second\n"
           "  --mute                no sound\n"
           "  --frames N            render N frames, then quit\n"
           "  --screenshot PATH     save a PNG of the last frame to PATH\n"
           "  --verbose             show the audio back-end's own messages in the terminal\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    // The handlers and the switch table write through this reference, so `result` has to stay in
    // place until the loop is done.
    Options& o = result.options;
    using Handler = std::function<std::string(const std::string&)>;
    // Flags that take a value: each returns an error text or "".
    const std::map<std::string, Handler> valued = {
        {"--seconds",
         [&](const std::string& v) -> std::string {
             // ParseSeconds stores the number before it checks the range, so it works on a local
             // and the option is set only when no error came back.
             double s = 0;
             std::string error = ParseSeconds(v, s);
             if (error.empty())
                 o.seconds = s;
             return error;
         }},
        {"--data-dir",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--data-dir needs a folder";
             o.dataDir = v;
             return "";
         }},
        {"--seed",
         [&](const std::string& v) -> std::string {
             // An unsigned type makes ParseNumber refuse a minus sign, so "-1" is an error and
             // does not wrap round to a huge seed.
             std::uint64_t n = 0;
             if (!ParseNumber(v, n))
                 return "--seed needs a whole number from 0 up, not '" + v + "'";
             o.seed = n;
             return "";
         }},
        {"--window",
         [&](const std::string& v) -> std::string {
             if (!ParseWindow(v, o.window))
                 return "--window needs WIDTHxHEIGHT such as 540x960, not '" + v + "'";
             return "";
         }},
        {"--fps-cap",
         [&](const std::string& v) -> std::string {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1 || n > 1000)
                 return "--fps-cap needs a number from 1 to 1000, not '" + v + "'";
             o.fpsCap = n;
             return "";
         }},
        {"--frames",
         [&](const std::string& v) -> std::string {
             int n = 0;
             if (!ParseNumber(v, n) || n < 1)
                 return "--frames needs a positive whole number, not '" + v + "'";
             o.frames = n;
             return "";
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::string {
             if (v.empty())
                 return "--screenshot needs a file path";
             o.screenshot = v;
             return "";
         }},
    };
    const std::map<std::string, bool*> switches = {
        {"--help", &o.help},
        {"-h", &o.help},
        {"--version", &o.version},
        {"--headless", &o.headless},
        {"--autoplay", &o.autoplay},
        {"--dev", &o.dev},
        {"--no-analytics", &o.noAnalytics},
        {"--fullscreen", &o.fullscreen},
        {"--mute", &o.mute},
        {"--fast", &o.fast},
        {"--verbose", &o.verbose},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Only the first equals sign splits, so "--data-dir=a=b" gives the value "a=b". The flag
        // is kept apart from the text because "--data-dir=" has an inline value that is empty: it
        // goes to the handler as such, and the next argument is not taken in its place.
        if (const auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInlineValue = true;
        }
        if (auto s = switches.find(arg); s != switches.end()) {
            // "--mute=0" is an error, so nobody gets silence after asking for the opposite.
            if (hasInlineValue) {
                result.error = arg + " takes no value";
                return result;
            }
            *s->second = true;
            continue;
        }
        if (auto v = valued.find(arg); v != valued.end()) {
            if (!hasInlineValue) {
                if (i + 1 >= args.size()) {
                    result.error = arg + " needs a value";
                    return result;
                }
                // Moves the loop past the value as well. The value is taken as it stands, even
                // when it begins with dashes.
                value = args[++i];
            }
            // A repeated option runs its handler again, so the last one counts: "--seed 1 --seed
            // 2" leaves 2.
            result.error = v->second(value);
            if (!result.error.empty())
                return result;
            continue;
        }
        // Quotes the argument as it was typed, since `arg` may have lost its "=value" part by now.
        result.error = "unknown option '" + args[i] + "'";
        return result;
    }
    return result;
}

}  // namespace orc::app
