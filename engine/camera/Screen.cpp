/*
 * Holds the size and density of the drawing surface in process-wide variables that the camera
 * mappings read on each call, so a resize shows up at once. Setters refuse unusable values with a
 * warning and keep the old ones, which lets readers divide by the size without checking. The
 * variables have no lock.
 */
#include "engine/camera/Screen.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace orc {
namespace {
int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = Screen::kDefaultDpi;
}  // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}
float Screen::Dpi() {
    return g_dpi;
}

// Both sides change or neither does: 0 x 500 keeps the old height too.
void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Warning("Screen size " + std::to_string(width) + " x " + std::to_string(height) +
                     " is not usable; keeping " + std::to_string(g_width) + " x " + std::to_string(g_height));
        return;
    }
    g_width = width;
    g_height = height;
}

void Screen::SetDpi(float dpi) {
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) {
        Log::Warning("Screen density " + std::to_string(dpi) + " is not usable; keeping " +
                     std::to_string(g_dpi));
        return;
    }
    g_dpi = dpi;
}

void Screen::Reset() {
    g_width = kDefaultWidth;
    g_height = kDefaultHeight;
    g_dpi = kDefaultDpi;
}

// The old values are saved in the initializer list, before the setters run. A refused size leaves
// the previous one in force for the scope.
ScopedScreen::ScopedScreen(int width, int height, float dpi)
    : width_(Screen::Width()), height_(Screen::Height()), dpi_(Screen::Dpi()) {
    Screen::SetResolution(width, height);
    Screen::SetDpi(dpi);
}

ScopedScreen::~ScopedScreen() {
    Screen::SetResolution(width_, height_);
    Screen::SetDpi(dpi_);
}

}  // namespace orc
