/*
 * Turns the framebuffer into a PNG on disk in three separate steps: reading the pixels, choosing a
 * free file name and writing the file. ReadFrame needs the GL context current and returns tightly
 * packed RGBA rows from the top, the layout SavePng hands to stb with a stride of width * 4.
 */
#include "app/client/Screenshot.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstring>
#include <ctime>
#include <system_error>

namespace orc::app {

FramePixels ReadFrame(PixelSize size) {
    FramePixels frame{size, {}};
    const auto row = static_cast<std::size_t>(size.width) * 4;
    frame.rgba.resize(row * static_cast<std::size_t>(size.height));
    // Rows must follow each other without padding to match the row size used below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    // OpenGL counts rows from the bottom; pictures from the top.
    std::vector<std::uint8_t> swap(row);
    // Height 5 swaps rows 0 and 4, then 1 and 3; the middle row stays in place.
    for (int y = 0; y < size.height / 2; ++y) {
        std::uint8_t* a = frame.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = frame.rgba.data() + static_cast<std::size_t>(size.height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window is opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4)
        frame.rgba[i] = 255;
    return frame;
}

bool SavePng(const FramePixels& pixels, const std::filesystem::path& path, std::string& error) {
    if (pixels.size.width <= 0 || pixels.size.height <= 0) {
        error = "the frame is empty";
        return false;
    }
    // With an error code create_directories does not throw; a folder that could not be made shows
    // up as the failed write below.
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (stbi_write_png(path.string().c_str(), pixels.size.width, pixels.size.height, 4, pixels.rgba.data(),
                       pixels.size.width * 4) == 0) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::filesystem::path path = folder / (std::string("orcwatch-") + stamp + ".png");
    // The name is only chosen, not reserved, so save the picture before asking for another.
    for (int n = 2; std::filesystem::exists(path); ++n) {
        path = folder / (std::string("orcwatch-") + stamp + "-" + std::to_string(n) + ".png");
    }
    return path;
}

}  // namespace orc::app
