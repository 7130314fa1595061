#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/client/GlHandles.h"

namespace orc {
class SpriteRegistry;
}

namespace orc::app {

// The pictures of the interface, painted in code into one texture, and registered under their
// sprite names so the engine's draw lists can name them.
class SpriteAtlas {
public:
    static constexpr int kCell = 128;
    static constexpr int kCellsPerSide = 16;
    static constexpr int kSide = kCell * kCellsPerSide;

    struct Region {
        float u0, v0, u1, v1;  // texture coordinates, v down
    };

    SpriteAtlas();

    // Paints the picture for `name` and registers it; false when no picture is known for the
    // name or the texture is full. A name already added is kept.
    bool Add(const std::string& name, SpriteRegistry& registry);
    // Adds each name; the return counts those that could not be painted.
    int AddAll(const std::vector<std::string>& names, SpriteRegistry& registry);
    // Makes the mipmaps after a run of Adds.
    void Finish();
    bool Contains(const std::string& name) const { return ids_.contains(name); }

    // A picture's place in the texture; the white corner for "no picture".
    Region RegionOf(int pictureId) const;
    Region White() const { return white_; }
    // Every picture's name, sorted, with its place (the developer panel's picture grid).
    std::vector<std::pair<std::string, Region>> Pictures() const;
    GLuint Texture() const { return texture_.Get(); }
    int Count() const { return static_cast<int>(ids_.size()); }

private:
    GlTexture texture_;
    Region white_{};
    std::unordered_map<std::string, int> ids_;
    std::vector<Region> regions_;  // by picture id; 0 unused
    bool dirty_ = false;
};

}  // namespace orc::app
