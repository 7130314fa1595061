// The stage map's landscape, stage platforms and cleared-stage marker.
#include <cmath>
#include <cstdint>

#include "app/client/LookModels.h"
#include "app/client/ModelNoise.h"
#include "app/client/Palette.h"

namespace orc::app::models {
namespace {

namespace p = palette;

// A valley of meadows between hills: flat along the middle, where the stages stand, rising toward
// the sides into wooded slopes and rocky tops. Heights in world units over a unit square.
MeshData Map(Detail /*detail*/) {
    constexpr int kCellsAcross = 36;
    constexpr int kCellsAlong = 64;
    MeshData mesh;
    auto height = [](float u, float v) {
        const float side = std::fabs(u - 0.5f) * 2;  // 0 in the middle, 1 at the edges
        const float rise = side < 0.45f ? 0.0f : (side - 0.45f) / 0.55f;
        const float ends = std::fmin(v, 1 - v) < 0.08f ? (0.08f - std::fmin(v, 1 - v)) / 0.08f : 0.0f;
        const float hills = Noise(u * 7, v * 11, 0) * 0.6f + 0.4f;
        return (rise * rise * 9.0f + ends * ends * 5.0f) * hills;
    };
    for (int j = 0; j <= kCellsAlong; ++j) {
        for (int i = 0; i <= kCellsAcross; ++i) {
            const float u = static_cast<float>(i) / kCellsAcross, v = static_cast<float>(j) / kCellsAlong;
            const float h = height(u, v);
            Color c = Mix(p::kGrassDark, p::kGrassLight, Noise(u * 9 + 4, v * 15 + 4, 0));
            if (h > 2.5f)
                c = Mix(c, p::kLeafDark, std::fmin(1.0f, (h - 2.5f) / 2.0f));
            if (h > 5.5f)
                c = Mix(c, p::kStone, std::fmin(1.0f, (h - 5.5f) / 1.5f));
            mesh.vertices.push_back({{u - 0.5f, h, v - 0.5f}, {c.r, c.g, c.b}, 0});
        }
    }
    const auto row = static_cast<std::uint32_t>(kCellsAcross + 1);
    for (int j = 0; j < kCellsAlong; ++j) {
        for (int i = 0; i < kCellsAcross; ++i) {
            const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            mesh.indices.insert(mesh.indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
    return mesh;
}

// A round stone plinth one unit across and 0.6 high with a pale top, so that the platform's tint
// (its material) shows on it.
MeshData Platform(Detail detail) {
    MeshBuilder b(detail);
    const int sides = b.Far() ? 10 : 16;
    b.Color(p::kStoneDark);
    b.Cylinder({0, 0, 0}, 0.5f, 0.35f, sides, 0.47f);
    b.Color(p::kStoneLight);
    b.Cylinder({0, 0.35f, 0}, 0.47f, 0.2f, sides, 0.45f);
    b.Color({0.95f, 0.95f, 0.95f, 1});
    b.Cylinder({0, 0.55f, 0}, 0.45f, 0.05f, sides, 0.44f);
    return b.Build();
}

// A pennant on a pole over a laurel wreath: the stage is beaten.
MeshData Cleared(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kGoldDark);
    b.Ring({0, 0.05f, 0}, 0.7f, 0.95f, 12);
    b.Color(p::kWoodDark);
    b.Cylinder({0, 0, 0}, 0.07f, 3.0f, 6);
    b.Color(p::kGold);
    b.Ball({0, 3.05f, 0}, {0.12f, 0.12f, 0.12f}, 0);
    b.Color(p::kWhiteRobe);
    b.Box({0.55f, 2.5f, 0}, {1.0f, 0.7f, 0.05f});
    b.Color(p::kGold);
    b.Box({0.55f, 2.5f, 0}, {0.35f, 0.35f, 0.07f});
    return b.Build();
}

}  // namespace

std::vector<Entry> StageMap() {
    return {
        {"terrain.map", Map, {.castsShadow = false}},
        {"stage.platform", Platform, {}},
        {"stage.cleared", Cleared, {}},
    };
}

}  // namespace orc::app::models
