#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/client/SdlWindow.h"

namespace orc::app {

// A picture of the frame: RGBA rows from the top.
struct FramePixels {
    PixelSize size;
    std::vector<std::uint8_t> rgba;
};

// Reads what was drawn into the current framebuffer (call before the swap).
FramePixels ReadFrame(PixelSize size);
// Writes a PNG; false with `error` set when the file cannot be written.
bool SavePng(const FramePixels& pixels, const std::filesystem::path& path, std::string& error);
// "orcwatch-20240131-142502.png" in `folder`, numbered when taken twice in one second.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);

}  // namespace orc::app
