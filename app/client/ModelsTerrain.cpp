// Ground pieces and scenery.
#include <cmath>
#include <cstdint>

#include "app/client/LookModels.h"
#include "app/client/ModelNoise.h"
#include "app/client/Palette.h"

namespace orc::app::models {
namespace {

namespace p = palette;

// A flat grid over -0.5..0.5 at height y whose corners take colours from `shade`.
template <typename Shade>
void Field(MeshData& mesh, int cells, float y, Shade shade) {
    // Vertices are appended, so the indices below must count from here; a mesh that already holds
    // geometry stays intact.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            // Both ends are included, giving cells + 1 corners a side, so u and v reach 0 and 1
            // exactly. cells divides here and must be at least 1.
            const float u = static_cast<float>(i) / static_cast<float>(cells);
            const float v = static_cast<float>(j) / static_cast<float>(cells);
            const Color c = shade(u, v);
            mesh.vertices.push_back({{u - 0.5f, y, v - 0.5f}, {c.r, c.g, c.b}, 0});
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // The cell's corner with the lowest x and z; a + 1 is its neighbour along x and a +
            // row along z. With 8 cells a row has 9 corners, so in an empty mesh cell i = 2, j = 1
            // uses 11, 12, 20 and 21.
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            // Normal up: the cross product of the first two edges must point to +y.
            mesh.indices.insert(mesh.indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
}

MeshData Level(Detail /*detail*/) {
    MeshData mesh;
    Field(mesh, 48, 0.0f, [](float u, float v) {
        const float broad = Noise(u * 6, v * 6, 1);
        // Colour is taken only at corners, so the grid limits how fine the noise can be: 48 cells
        // over 23 noise units leaves about two cells for each.
        const float fine = Noise(u * 23, v * 23, 2);
        // The weights add up to 1, which keeps the blend within the range of Noise itself.
        Color c = Mix(p::kGrassDark, p::kGrassLight, broad * 0.85f + fine * 0.15f);
        return c;
    });
    // The field's edge drops away like a table top, so the end of the level reads as intended.
    MeshBuilder edge;
    edge.Color(p::kDirtDark);
    const float d = 0.04f;
    // Each side quad goes up from a lower corner first and then along the edge, so that its normal
    // points away from the level. Reversing the order would turn the side inward.
    edge.Quad({-0.5f, -d, -0.5f}, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, -d, -0.5f});
    edge.Quad({0.5f, -d, 0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, -d, 0.5f});
    edge.Quad({-0.5f, -d, 0.5f}, {-0.5f, 0, 0.5f}, {-0.5f, 0, -0.5f}, {-0.5f, -d, -0.5f});
    edge.Quad({0.5f, -d, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {0.5f, -d, 0.5f});
    MeshBuilder all;
    all.Append(mesh, Mat4::Identity());
    all.Append(edge.Build(), Mat4::Identity());
    return all.Build();
}

MeshData Path(Detail /*detail*/) {
    MeshData mesh;
    // Model heights keep the flat pieces apart: level 0, battlefield 0.02, path 0.03, water 0.04.
    // Equal heights would make overlapping pieces flicker.
    Field(mesh, 8, 0.03f, [](float u, float v) {
        const float n = Noise(u * 4, v * 30, 3);
        // 0 on the centre line, 1 at both sides. With 8 cells the corners next to the border have
        // 0.75, so only the border corners pass 0.85, and the green fades out across the outermost
        // cell.
        const float edge = std::fabs(u - 0.5f) * 2;
        return Mix(Mix(p::kDirt, p::kDirtDark, n * 0.6f), p::kGrassDark, edge > 0.85f ? 0.35f : 0.0f);
    });
    return mesh;
}

MeshData Battlefield(Detail /*detail*/) {
    // A rough patch of churned earth: rings around the centre out to a wobbling rim, the colours
    // drifting between mud and dust.
    constexpr int kRings = 6;
    constexpr int kSegments = 40;
    MeshData mesh;
    auto colour = [](float x, float z) {
        return Mix(p::kMud, p::kDirt, 0.35f + 0.65f * Noise(x * 9 + 3, z * 9 + 3, 5));
    };
    const Color centre = colour(0, 0);
    // The single centre vertex must come first, because at() below takes index 0 for ring 0 and
    // counts the rings from 1.
    mesh.vertices.push_back({{0, 0.02f, 0}, {centre.r, centre.g, centre.b}, 0});
    for (int ring = 1; ring <= kRings; ++ring) {
        for (int k = 0; k < kSegments; ++k) {
            const float a = 2 * kPi * static_cast<float>(k) / kSegments;
            // The rim depends on the angle alone, so every ring is a smaller copy of the same
            // outline and rings can't cross. Sampling the noise on a circle makes the outline meet
            // itself after a full turn.
            const float rim = 0.5f * (0.8f + 0.2f * Noise(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, 4));
            const float r = rim * static_cast<float>(ring) / kRings;
            const float x = std::cos(a) * r, z = std::sin(a) * r;
            const Color c = colour(x, z);
            mesh.vertices.push_back({{x, 0.02f, z}, {c.r, c.g, c.b}, 0});
        }
    }
    // The remainder closes each ring: at(2, 40) gives 1 + 40 + 0 = 41, the same vertex as at(2,
    // 0).
    auto at = [](int ring, int k) {
        return ring == 0 ? 0u : static_cast<std::uint32_t>(1 + (ring - 1) * kSegments + (k % kSegments));
    };
    // The innermost ring is a fan around the centre. k + 1 comes before k so that the normals
    // point up, since the angle runs from +x toward +z.
    for (int k = 0; k < kSegments; ++k)
        mesh.indices.insert(mesh.indices.end(), {at(0, 0), at(1, k + 1), at(1, k)});
    // The other bands have vertices on both sides and take two triangles a segment, 5 * 40 * 2 =
    // 400 beside the fan's 40.
    for (int ring = 1; ring < kRings; ++ring) {
        for (int k = 0; k < kSegments; ++k) {
            mesh.indices.insert(mesh.indices.end(), {at(ring, k), at(ring, k + 1), at(ring + 1, k + 1),
                                                     at(ring, k), at(ring + 1, k + 1), at(ring + 1, k)});
        }
    }
    return mesh;
}

MeshData Water(Detail /*detail*/) {
    MeshData mesh;
    Field(mesh, 6, 0.04f,
          [](float u, float v) { return Mix(p::kWater, Color::Rgb(96, 160, 214), Noise(u * 5, v * 5, 6)); });
    return mesh;
}

MeshData Tree(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kWood);
    b.Cylinder({0, 0, 0}, 0.22f, 1.4f, 6, 0.16f);
    b.Color(p::kLeaf);
    b.Ball({0, 2.1f, 0}, {1.15f, 1.0f, 1.15f}, 1);
    b.Color(p::kLeafDark);
    b.Ball({0.45f, 1.65f, 0.3f}, {0.7f, 0.6f, 0.7f}, 1);
    return b.Build();
}

MeshData Pine(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kWoodDark);
    b.Cylinder({0, 0, 0}, 0.18f, 0.9f, 6);
    b.Color(p::kPine);
    // Each cone starts below the tip of the one under it (0.7 to 2.2, 1.5 to 2.8, 2.3 to 3.4), and
    // the lowest also covers the trunk's top at 0.9.
    b.Cone({0, 0.7f, 0}, 1.1f, 1.5f, 7);
    b.Cone({0, 1.5f, 0}, 0.85f, 1.3f, 7);
    b.Cone({0, 2.3f, 0}, 0.6f, 1.1f, 7);
    return b.Build();
}

MeshData Rock(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kStone);
    b.Ball({0, 0.25f, 0}, {0.8f, 0.55f, 0.65f}, 0);
    b.Color(p::kStoneDark);
    b.Ball({0.55f, 0.15f, 0.3f}, {0.4f, 0.3f, 0.35f}, 0);
    return b.Build();
}

MeshData Bush(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kLeaf);
    b.Ball({0, 0.4f, 0}, {0.6f, 0.5f, 0.6f}, 1);
    b.Color(p::kLeafDark);
    b.Ball({0.45f, 0.3f, 0.1f}, {0.4f, 0.35f, 0.4f}, 1);
    return b.Build();
}

MeshData Fence(Detail /*detail*/) {
    // Two metres along x.
    MeshBuilder b;
    b.Color(p::kWood);
    for (float x : {-1.0f, 0.0f, 1.0f})
        b.Box({x, 0.5f, 0}, {0.14f, 1.0f, 0.14f});
    b.Color(p::kWoodLight);
    // The rails reach 1.05 each way and end inside the outer posts, which reach 1.07. They are
    // also thinner than the posts, 0.06 against 0.14, so no faces coincide.
    b.Box({0, 0.75f, 0}, {2.1f, 0.1f, 0.06f});
    b.Box({0, 0.4f, 0}, {2.1f, 0.1f, 0.06f});
    return b.Build();
}

MeshData Banner(Detail detail) {
    MeshBuilder b(detail);
    b.Color(p::kWoodDark);
    b.Cylinder({0, 0, 0}, 0.06f, 3.2f, 5);
    b.Color(p::kGold);
    b.Ball({0, 3.25f, 0}, {0.1f, 0.1f, 0.1f}, 0);
    b.Team();
    // The cloth spans x 0.05 to 0.85 and y 2.05 to 3.15. The triangles below repeat its lower
    // corners, so moving or resizing it means changing them too.
    b.Box({0.45f, 2.6f, 0}, {0.8f, 1.1f, 0.04f});
    b.Team(0.7f);
    // The swallowtail is seen from both sides.
    b.Triangle({0.05f, 2.05f, 0}, {0.85f, 2.05f, 0}, {0.45f, 1.8f, 0});
    // The same corners with the first two swapped, which reverses the winding and so faces the
    // other way.
    b.Triangle({0.85f, 2.05f, 0}, {0.05f, 2.05f, 0}, {0.45f, 1.8f, 0});
    return b.Build();
}

}  // namespace

std::vector<Entry> TerrainAndProps() {
    // The flat ground pieces share this; the props keep the default traits.
    const LookTraits ground{.castsShadow = false};
    return {
        {"terrain.level", Level, ground},
        {"terrain.path", Path, ground},
        {"terrain.battlefield", Battlefield, ground},
        {"terrain.water", Water, ground},
        {"prop.tree", Tree, {}},
        {"prop.pine", Pine, {}},
        {"prop.rock", Rock, {}},
        {"prop.bush", Bush, {}},
        {"prop.fence", Fence, {}},
        {"prop.banner", Banner, {}},
    };
}

}  // namespace orc::app::models
