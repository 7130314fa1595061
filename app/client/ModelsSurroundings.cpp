// The land around a level: meadows, woods, lakes and, on the far side, mountains, so that the
// camera never looks past the end of the world. One model, drawn in one call: the ground, the
// water and every tree and rock of it share a single mesh.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/client/LookModels.h"
#include "app/client/ModelNoise.h"
#include "app/client/Palette.h"

namespace orc::app::models {
namespace {

namespace p = palette;

// The model is built in the units of a level of this width and scaled to the real one: the
// level's ground covers -0.5..0.5, the land reaches kReach level widths out on every side.
constexpr float kLevelWidth = 150.0f;
constexpr float kHalf = kLevelWidth / 2;
constexpr float kReach = 4.6f * kLevelWidth;
// Just under the level's own ground, where the two meet.
constexpr float kSeamDepth = -0.06f;
constexpr float kWaterLevel = -1.2f;

constexpr Color kSnow = Color::Rgb(236, 240, 244);
constexpr Color kRockFace = Color::Rgb(128, 124, 118);
constexpr Color kMeadow = Color::Rgb(112, 164, 76);
constexpr Color kWoodFloor = Color::Rgb(70, 116, 56);
constexpr Color kDeepWater = Color::Rgb(52, 108, 170);

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How far outside the level's ground a point is (negative inside).
float Outside(float x, float z) {
    return std::max(std::fabs(x), std::fabs(z)) - kHalf;
}

// The far side (+x +z, the top of the screen from the usual view) rises into mountains; the
// side the camera stands on stays low, so that no hill comes between it and the kingdom.
float Mountains(float x, float z) {
    return Smooth(40.0f, 260.0f, x + z);
}

float Lake(float x, float z) {
    const float d = Outside(x, z);
    if (d < 10)
        return 0;
    return Smooth(0.6f, 0.7f, Noise(x / 95 + 7, z / 95 + 3, 11)) * (1 - Mountains(x, z)) * Smooth(10, 30, d);
}

// Woods in patches, and a belt of them along the level's edge that hides where it ends.
float Woods(float x, float z) {
    const float patches = Smooth(0.42f, 0.55f, Noise(x / 48 + 2, z / 48 + 9, 12));
    const float belt = (1 - Smooth(18, 45, Outside(x, z))) * Smooth(0.25f, 0.4f, Noise(x / 20, z / 20, 17));
    return std::max(patches, belt);
}

float Height(float x, float z) {
    const float d = Outside(x, z);
    if (d <= 0)
        return kSeamDepth;
    const float rolling = Smooth(0, 40, d) * (1.5f + 5 * Noise(x / 35, z / 35, 13));
    const float peaks = Noise(x / 70 + 5, z / 70 + 1, 14);
    const float ridges = std::fabs(Noise(x / 28 + 3, z / 28 + 8, 15) - 0.5f) * 2;
    const float mountains = Mountains(x, z) * Smooth(15, 150, d) * (30 + 110 * peaks + 25 * ridges);
    const float h = kSeamDepth + rolling + mountains;
    const float lake = Lake(x, z);
    return Lerp(h, kWaterLevel - 4, lake);
}

Color GroundColor(float x, float z, float y) {
    const float n = Noise(x / 12, z / 12, 16);
    Color c = Mix(Mix(p::kGrassDark, kMeadow, n), kWoodFloor, Woods(x, z) * 0.8f);
    if (y < kWaterLevel + 0.8f)
        c = Mix(c, p::kSand, 0.7f);
    c = Mix(c, kRockFace, Smooth(28, 55, y + 12 * n));
    c = Mix(c, kSnow, Smooth(95, 115, y + 15 * n));
    return c;
}

// The grid lines along one axis: close together near the level, wider apart far away.
std::vector<float> Lines() {
    std::vector<float> half;
    for (float t = 0; t < kHalf + 160; t += 5)
        half.push_back(t);
    for (float t = kHalf + 160, step = 8; t < kReach; t += step, step *= 1.12f)
        half.push_back(t);
    half.push_back(kReach);
    std::vector<float> lines;
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        if (*it > 0)
            lines.push_back(-*it);
    }
    lines.insert(lines.end(), half.begin(), half.end());
    return lines;
}

void AddGround(MeshData& mesh) {
    const std::vector<float> lines = Lines();
    const auto n = static_cast<std::uint32_t>(lines.size());
    for (float z : lines) {
        for (float x : lines) {
            const float y = Height(x, z);
            const Color c = GroundColor(x, z, y);
            mesh.vertices.push_back({{x, y, z}, {c.r, c.g, c.b}, 0});
        }
    }
    for (std::uint32_t j = 0; j + 1 < n; ++j) {
        for (std::uint32_t i = 0; i + 1 < n; ++i) {
            // Under the level's ground nothing shows.
            const float cx = (lines[i] + lines[i + 1]) / 2, cz = (lines[j] + lines[j + 1]) / 2;
            if (Outside(cx, cz) < 0)
                continue;
            const std::uint32_t a = j * n + i;
            mesh.indices.insert(mesh.indices.end(), {a, a + n, a + 1, a + 1, a + n, a + n + 1});
        }
    }
}

// One sheet of water over the whole land, showing only where the ground dips under it.
void AddWater(MeshBuilder& b) {
    b.Color(Mix(p::kWater, kDeepWater, 0.4f));
    const float r = kReach;
    b.Quad({-r, kWaterLevel, -r}, {-r, kWaterLevel, r}, {r, kWaterLevel, r}, {r, kWaterLevel, -r});
}

void AddPine(MeshBuilder& b, Vec3 at, float size, float shade) {
    b.Color(Mix(p::kPine, p::kLeafDark, shade));
    b.Cone({at.x, at.y + 0.6f * size, at.z}, 1.3f * size, 2.4f * size, 5);
    b.Cone({at.x, at.y + 2.0f * size, at.z}, 0.9f * size, 2.0f * size, 5);
}

void AddBroadleaf(MeshBuilder& b, Vec3 at, float size, float shade) {
    b.Color(p::kWoodDark);
    b.Cylinder(at, 0.25f * size, 1.4f * size, 4);
    b.Color(Mix(p::kLeaf, p::kLeafDark, shade));
    b.Ball({at.x, at.y + 2.2f * size, at.z}, Vec3{1.4f, 1.2f, 1.4f} * size, 0);
}

void AddRock(MeshBuilder& b, Vec3 at, float size, float shade) {
    b.Color(Mix(p::kStone, p::kStoneDark, shade));
    b.Ball({at.x, at.y + 0.2f * size, at.z}, Vec3{1.0f, 0.7f, 0.85f} * size, 0);
}

// Trees in the woods, rocks at the feet of the mountains, on a jittered grid that thins out
// with distance (far away, the woods are mostly the darker colour of their floor).
void AddTreesAndRocks(MeshBuilder& b) {
    const float reach = kHalf + 280;
    for (float z = -reach; z < reach; z += 1) {
        for (float x = -reach; x < reach; x += 1) {
            const int ix = static_cast<int>(std::lround(x)), iz = static_cast<int>(std::lround(z));
            const float base = std::max(std::fabs(x), std::fabs(z));
            const int step = base < kHalf + 60 ? 5 : base < kHalf + 160 ? 7 : 12;
            if (ix % step != 0 || iz % step != 0)
                continue;
            const float px = x + (Hash(ix, iz, 21) - 0.5f) * step * 0.9f;
            const float pz = z + (Hash(ix, iz, 22) - 0.5f) * step * 0.9f;
            const float d = Outside(px, pz);
            if (d < 2.5f)
                continue;
            const float y = Height(px, pz);
            if (y < kWaterLevel + 0.6f || Lake(px, pz) > 0.05f)
                continue;
            const float roll = Hash(ix, iz, 23);
            const float shade = Hash(ix, iz, 24);
            const float size = (step > 6 ? 1.6f : 1.0f) * (0.8f + 0.5f * Hash(ix, iz, 25));
            const Vec3 at{px, y - 0.2f, pz};
            const float rocky = Smooth(12, 40, y);
            if (rocky > 0.5f || (Woods(px, pz) < 0.5f && roll < 0.06f)) {
                if (roll < 0.35f)
                    AddRock(b, at, size * 1.6f, shade);
            } else if (Woods(px, pz) > 0.5f || roll < 0.08f) {
                if (y > 8 || shade < 0.55f)
                    AddPine(b, at, size, shade);
                else
                    AddBroadleaf(b, at, size, shade);
            }
        }
    }
}

MeshData Surroundings(Detail /*detail*/) {
    MeshData ground;
    AddGround(ground);
    MeshBuilder things;
    AddTreesAndRocks(things);
    AddWater(things);
    // Ground first, then what stands on it and the water: what the ground hides is then
    // rejected by depth before it is shaded.
    MeshBuilder all;
    const Mat4 toLevelUnits = Mat4::ScaleMatrix(Vec3::One() * (1.0f / kLevelWidth));
    all.Append(ground, toLevelUnits);
    all.Append(things.Build(), toLevelUnits);
    return all.Build();
}

}  // namespace

std::vector<Entry> Surroundings() {
    // Casts no shadow: the sun's map covers the level, and the land's own hills would only
    // shade the edge of it.
    return {{"terrain.surroundings", Surroundings, {.castsShadow = false}}};
}

}  // namespace orc::app::models
