/*
 * Paints the interface's pictures into the cells of one 2048 by 2048 texture and tells the sprite
 * registry which id each name got. A picture's id is both its cell number and its index in
 * regions_, so the two must grow together. Cell 0 is solid white and stands in for an unknown id.
 * Uploads touch only the full-size level and set dirty_; Finish then rebuilds the smaller levels,
 * which AddAll does once for a whole batch.
 */
#include "app/client/SpriteAtlas.h"

#include <algorithm>
#include <cstdint>

#include "app/client/IconPainter.h"
#include "engine/ui/SpriteRegistry.h"

namespace orc::app {
namespace {
// Each picture keeps a transparent border inside its cell, so smaller mip levels do not pull in
// the neighbours' colours.
constexpr int kBorder = 4;
// 128 less a border of 4 on both sides leaves 120 pixels a side for the picture.
constexpr int kPicture = SpriteAtlas::kCell - 2 * kBorder;
}  // namespace

// Needs a current GL context, since the texture is made and filled here.
SpriteAtlas::SpriteAtlas() : texture_(MakeTexture()) {
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The texture starts undefined: clear it, and make cell 0 solid white for flat rectangles.
    std::vector<std::uint8_t> blank(static_cast<std::size_t>(kCell * kCell) * 4, 0);
    for (int cy = 0; cy < kCellsPerSide; ++cy) {
        for (int cx = 0; cx < kCellsPerSide; ++cx) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, cx * kCell, cy * kCell, kCell, kCell, GL_RGBA, GL_UNSIGNED_BYTE,
                            blank.data());
        }
    }
    std::vector<std::uint8_t> white(blank.size(), 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kCell, kCell, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    // A quarter cell in from each edge: texels 32 to 96 of 128, so filtering at the region's rim
    // still blends white with white.
    const float inset = static_cast<float>(kCell / 4) / kSide;
    white_ = {inset, inset, static_cast<float>(kCell) / kSide - inset,
              static_cast<float>(kCell) / kSide - inset};
    // Takes index 0, so the first picture added gets id 1.
    regions_.push_back(white_);
    dirty_ = true;
    Finish();
}

bool SpriteAtlas::Add(const std::string& name, SpriteRegistry& registry) {
    if (ids_.contains(name))
        return true;
    const int id = static_cast<int>(regions_.size());
    // 256 cells with one spent on white leave room for 255 pictures.
    if (id >= kCellsPerSide * kCellsPerSide)
        return false;
    // Painted before anything is recorded, so a name without a picture uses up no cell.
    std::optional<IconCanvas> picture = PaintSprite(name, kPicture);
    if (!picture)
        return false;

    // Cells fill row by row: id 17 is column 1, row 1, and its picture starts at pixel 132, 132.
    const int cx = id % kCellsPerSide, cy = id / kCellsPerSide;
    const int x = cx * kCell + kBorder, y = cy * kCell + kBorder;
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, kPicture, kPicture, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture->Pixels().data());
    regions_.push_back({static_cast<float>(x) / kSide, static_cast<float>(y) / kSide,
                        static_cast<float>(x + kPicture) / kSide, static_cast<float>(y + kPicture) / kSide});
    ids_.emplace(name, id);
    dirty_ = true;

    SpriteInfo info;
    info.name = name;
    info.pictureId = id;
    info.size = {static_cast<float>(kPicture), static_cast<float>(kPicture)};
    info.colorHint = picture->AverageColor();
    registry.Register(info);
    return true;
}

int SpriteAtlas::AddAll(const std::vector<std::string>& names, SpriteRegistry& registry) {
    int missing = 0;
    for (const std::string& name : names) {
        if (!Add(name, registry))
            ++missing;
    }
    Finish();
    return missing;
}

void SpriteAtlas::Finish() {
    if (!dirty_)
        return;
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
    glGenerateMipmap(GL_TEXTURE_2D);
    dirty_ = false;
}

SpriteAtlas::Region SpriteAtlas::RegionOf(int pictureId) const {
    if (pictureId <= 0 || pictureId >= static_cast<int>(regions_.size()))
        return white_;
    return regions_[static_cast<std::size_t>(pictureId)];
}

std::vector<std::pair<std::string, SpriteAtlas::Region>> SpriteAtlas::Pictures() const {
    std::vector<std::pair<std::string, Region>> out;
    out.reserve(ids_.size());
    for (const auto& [name, id] : ids_)
        out.emplace_back(name, RegionOf(id));
    // The map has no order of its own, so the names are sorted here.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

}  // namespace orc::app
