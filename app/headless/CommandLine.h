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
    std::optional<double> seconds;          // game seconds to run, then quit
    std::optional<std::string> dataDir;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    bool dev = false;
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

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace orc::app
