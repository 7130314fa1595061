#pragma once

namespace orc {

// The surface the game draws on: its size in pixels and its density. The client sets it from
// the window (again on every resize); tests set what they need. Until then it is a portrait
// phone of 1080 x 1920 at 160 dots per inch.
//
// Screen positions throughout the engine (mouse, touches, camera mapping) are in pixels from
// the bottom-left corner of the screen, x to the right and y up. Devices that count from the top
// (most windowing systems) are converted by the client as it feeds input: y = Height() - y.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 160.0f;

    static int Width();
    static int Height();
    static float Dpi();
    // Sizes below one pixel are refused with a warning and change nothing.
    static void SetResolution(int width, int height);
    // Densities that are not positive are refused with a warning.
    static void SetDpi(float dpi);
    static void Reset();
};

// Sets the screen for a scope (a test) and puts the previous one back.
class ScopedScreen {
public:
    ScopedScreen(int width, int height, float dpi = Screen::kDefaultDpi);
    ~ScopedScreen();
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    int width_;
    int height_;
    float dpi_;
};

}  // namespace orc
