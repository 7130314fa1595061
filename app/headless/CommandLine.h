#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orc::app {

struct WindowSize {
    int width = 540;
    int height = 960;
};

// Everything the program can be told on its command line.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<double> seconds;  // game seconds to run, then quit
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    bool dev = false;
    // Headless: step the game as fast as the machine allows instead of at real time.
    bool fast = false;
    // Let libraries' own diagnostics (the audio back-end's) through to the terminal.
    bool verbose = false;
    bool noAnalytics = false;  // keep no analytics file
    // Another copy of the authored tables to play with instead of the shipped ones (the balance
    // lab's tunings); the catalogue's checks apply to it as to the shipped tables.
    std::optional<std::string> tablesDir;
    // Desktop client.
    WindowSize window;
    bool fullscreen = false;
    std::optional<int> fpsCap;
    bool mute = false;
    std::optional<int> frames;              // render this many frames, then quit
    std::optional<std::string> screenshot;  // save a PNG after the last frame
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
    bool Ok() const { return error.empty(); }
};

// The longest --seconds a run takes: about 31 years, far inside what the frame counter holds and
// where the game clock still keeps a fraction of a frame's precision.
inline constexpr double kMaxRunSeconds = 1.0e9;

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace orc::app
