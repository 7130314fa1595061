#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"

namespace orc {

// What the renderer needs to draw a sprite: the picture it stands for and hints for drawing
// it before (or without) the picture.
struct SpriteInfo {
    static constexpr int kNoPicture = 0;     // no sprite: draw the rectangle in the tint colour
    static constexpr int kPlaceholder = -1;  // an unknown name: draw the placeholder

    std::string name;
    int pictureId = kNoPicture;
    Vec2 size{};                       // the picture's natural size in pixels
    Color colorHint = Color::White();  // a flat colour standing in for the picture
    bool IsPlaceholder() const { return pictureId == kPlaceholder; }
    bool operator==(const SpriteInfo&) const = default;
};

// Sprite names to pictures. Game code names its pictures ("Gold", "Wood"); the program that
// draws registers what each name shows. A name nobody registered resolves to a loud
// magenta placeholder and is logged once, so a missing picture is seen and not fatal.
class SpriteRegistry : public WorldSystem {
public:
    static constexpr Color kPlaceholderColor{1, 0, 1, 1};
    static constexpr Vec2 kPlaceholderSize{64, 64};

    explicit SpriteRegistry(World& world);

    // Registers or replaces a name. An empty name is refused with a warning.
    void Register(SpriteInfo info);
    bool Contains(std::string_view name) const;
    std::size_t Count() const { return sprites_.size(); }
    // Empty names give "no picture"; unknown names the placeholder.
    SpriteInfo Resolve(std::string_view name);

private:
    std::unordered_map<std::string, SpriteInfo> sprites_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace orc
