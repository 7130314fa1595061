/*
 * Builds coloured triangle meshes out of simple solids. The shape methods reduce to Triangle and
 * Quad, which pass through Face to apply the current transform and through Corner to share equal
 * vertices. Colour and transform are state that affects the shapes added afterwards, so set them
 * first. Append bypasses that path and copies a finished mesh in.
 */
#include "app/client/Mesh.h"

#include <algorithm>
#include <cmath>

namespace orc::app {

// Measured from the origin, not from the mesh's middle, so an off-centre model gets a larger
// radius. An empty mesh gives 0.
float MeshData::BoundingRadius() const {
    float r2 = 0;
    for (const MeshVertex& v : vertices) {
        r2 = std::max(r2, v.position[0] * v.position[0] + v.position[1] * v.position[1] +
                              v.position[2] * v.position[2]);
    }
    return std::sqrt(r2);
}

// Stays in force until the next call. The team flag is stored per vertex as a paint value of 1 or
// 0.
void MeshBuilder::Color(orc::Color color, bool team) {
    color_[0] = color.r;
    color_[1] = color.g;
    color_[2] = color.b;
    paint_ = team ? 1.0f : 0.0f;
}

// The stack holds finished products, so the new transform acts within the current one and Pop
// merely drops the last entry.
void MeshBuilder::Push(const Mat4& transform) {
    stack_.push_back(Current() * transform);
}

void MeshBuilder::Pop() {
    if (!stack_.empty())
        stack_.pop_back();
}

std::uint32_t MeshBuilder::Corner(Vec3 p) {
    // Corners match when they agree to a tenth of a millimetre and in colour.
    auto q = [](float v) {
        // Keeps 20 bits per axis so three fit in one key: 1.23456 becomes 12346. The value wraps
        // after 2^20 / 10000, about 105 units, so distant corners can share a key.
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 10000.0f)) & 0xFFFFF);
    };
    auto c = [](float v) {
        return static_cast<std::uint64_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    std::uint64_t key = q(p.x) ^ (q(p.y) << 20) ^ (q(p.z) << 40);
    key = key * 1099511628211ull ^ (c(color_[0]) | c(color_[1]) << 8 | c(color_[2]) << 16 |
                                    static_cast<std::uint64_t>(paint_ > 0.5f) << 24);
    const auto found = corners_.find(key);
    if (found != corners_.end()) {
        const MeshVertex& v = data_.vertices[found->second];
        // The key only suggests a candidate and this exact comparison decides. Corners that round
        // alike but differ stay separate vertices.
        if (v.position[0] == p.x && v.position[1] == p.y && v.position[2] == p.z && v.color[0] == color_[0] &&
            v.color[1] == color_[1] && v.color[2] == color_[2] && v.paint == paint_) {
            return found->second;
        }
    }
    const auto index = static_cast<std::uint32_t>(data_.vertices.size());
    data_.vertices.push_back({{p.x, p.y, p.z}, {color_[0], color_[1], color_[2]}, paint_});
    // On a shared key the newer vertex replaces the older in the lookup. Later repeats of the
    // older one are then stored again, which costs memory but leaves the shape right.
    corners_[key] = index;
    return index;
}

// Takes 3 to 8 corners of a flat, convex face, the limit being the fixed arrays. A transform that
// mirrors would also reverse the winding.
void MeshBuilder::Face(const Vec3* corners, int count) {
    const Mat4 m = Current();
    Vec3 world[8];
    for (int i = 0; i < count; ++i)
        world[i] = m.MultiplyPoint(corners[i]);
    // Tests the first three corners, so they must not lie on one line, or the whole face is
    // dropped.
    if (Cross(world[1] - world[0], world[2] - world[0]).SqrLength() == 0)
        return;  // a zero-sized shape
    std::uint32_t index[8];
    for (int i = 0; i < count; ++i)
        index[i] = Corner(world[i]);
    // A fan from the first corner: a quad becomes 0, 1, 2 and 0, 2, 3.
    for (int i = 1; i + 1 < count; ++i)
        data_.indices.insert(data_.indices.end(), {index[0], index[i], index[i + 1]});
}

void MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 corners[3] = {a, b, c};
    Face(corners, 3);
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 corners[4] = {a, b, c, d};
    Face(corners, 4);
}

// Faces wind so that the cross product of their first two edges points out of the shape.
void MeshBuilder::Box(Vec3 c, Vec3 s) {
    const Vec3 h = s * 0.5f;
    const Vec3 p[8] = {
        {c.x - h.x, c.y - h.y, c.z - h.z}, {c.x + h.x, c.y - h.y, c.z - h.z},
        {c.x + h.x, c.y + h.y, c.z - h.z}, {c.x - h.x, c.y + h.y, c.z - h.z},
        {c.x - h.x, c.y - h.y, c.z + h.z}, {c.x + h.x, c.y - h.y, c.z + h.z},
        {c.x + h.x, c.y + h.y, c.z + h.z}, {c.x - h.x, c.y + h.y, c.z + h.z},
    };
    Quad(p[0], p[3], p[2], p[1]);  // -z
    Quad(p[4], p[5], p[6], p[7]);  // +z
    Quad(p[0], p[4], p[7], p[3]);  // -x
    Quad(p[1], p[2], p[6], p[5]);  // +x
    Quad(p[3], p[7], p[6], p[2]);  // +y
    Quad(p[0], p[1], p[5], p[4]);  // -y
}

// Pushing the centre as a translation and building the box at the origin makes it turn about its
// own middle.
void MeshBuilder::BoxTurned(Vec3 center, Vec3 size, float yawDegrees, float pitchDegrees) {
    Push(Mat4::TRS(center, Quat::Euler(pitchDegrees, yawDegrees, 0), Vec3::One()));
    Box({}, size);
    Pop();
}

void MeshBuilder::Cylinder(Vec3 base, float radius, float height, int sides, float topRadius) {
    // Far models get at most 5 sides, so 8 become 5, and there are never fewer than 3.
    sides = std::max(Far() ? std::min(sides, 5) : sides, 3);
    // A negative top radius means a straight cylinder, while 0 makes a cone.
    if (topRadius < 0)
        topRadius = radius;
    const Vec3 top = base + Vec3{0, height, 0};
    auto ring = [&](float r, Vec3 at, int i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        return at + Vec3{std::cos(a) * r, 0, std::sin(a) * r};
    };
    for (int i = 0; i < sides; ++i) {
        const Vec3 b0 = ring(radius, base, i), b1 = ring(radius, base, i + 1);
        const Vec3 t0 = ring(topRadius, top, i), t1 = ring(topRadius, top, i + 1);
        // With a top radius of 0 the upper ring shrinks to a point, so the side is one triangle
        // and needs no cap.
        if (topRadius > 0) {
            Quad(b0, t0, t1, b1);
        } else {
            Triangle(b0, top, b1);
        }
        if (radius > 0)
            Triangle(base, b0, b1);
        if (topRadius > 0)
            Triangle(top, t1, t0);
    }
}

// Here c is the middle of the underside, not of the volume as in Box. The ridge runs along x at
// the full height s.y.
void MeshBuilder::Gable(Vec3 c, Vec3 s) {
    const Vec3 h{s.x * 0.5f, s.y, s.z * 0.5f};
    const Vec3 a{c.x - h.x, c.y, c.z - h.z}, b{c.x + h.x, c.y, c.z - h.z};
    const Vec3 d{c.x - h.x, c.y, c.z + h.z}, e{c.x + h.x, c.y, c.z + h.z};
    const Vec3 r0{c.x - h.x, c.y + h.y, c.z}, r1{c.x + h.x, c.y + h.y, c.z};
    Quad(a, r0, r1, b);  // front slope
    Quad(e, r1, r0, d);  // back slope
    Triangle(a, d, r0);  // gable ends
    Triangle(b, r1, e);
    Quad(a, b, e, d);  // underside
}

// As with Gable, c lies in the base and the apex stands above its middle.
void MeshBuilder::Pyramid(Vec3 c, float width, float depth, float height) {
    const float x = width * 0.5f, z = depth * 0.5f;
    const Vec3 p0{c.x - x, c.y, c.z - z}, p1{c.x + x, c.y, c.z - z}, p2{c.x + x, c.y, c.z + z},
        p3{c.x - x, c.y, c.z + z};
    const Vec3 apex{c.x, c.y + height, c.z};
    Triangle(p0, apex, p1);
    Triangle(p1, apex, p2);
    Triangle(p2, apex, p3);
    Triangle(p3, apex, p0);
    Quad(p0, p1, p2, p3);
}

void MeshBuilder::Ball(Vec3 center, Vec3 radii, int detail) {
    struct Tri {
        Vec3 a, b, c;
    };
    std::vector<Tri> tris;
    const Vec3 px{1, 0, 0}, nx{-1, 0, 0}, py{0, 1, 0}, ny{0, -1, 0}, pz{0, 0, 1}, nz{0, 0, -1};
    // An octahedron, already wound outwards.
    tris = {{py, pz, px}, {py, px, nz}, {py, nz, nx}, {py, nx, pz},
            {ny, px, pz}, {ny, nz, px}, {ny, nx, nz}, {ny, pz, nx}};
    if (Far())
        detail = 0;
    // Each level splits a triangle into four and pushes the new points out to the unit sphere, so
    // detail 2 gives 8 * 16 = 128 triangles. The pieces keep their parent's winding.
    for (int level = 0; level < detail; ++level) {
        std::vector<Tri> finer;
        for (const Tri& t : tris) {
            const Vec3 ab = ((t.a + t.b) * 0.5f).Normalized();
            const Vec3 bc = ((t.b + t.c) * 0.5f).Normalized();
            const Vec3 ca = ((t.c + t.a) * 0.5f).Normalized();
            finer.push_back({t.a, ab, ca});
            finer.push_back({ab, t.b, bc});
            finer.push_back({ca, bc, t.c});
            finer.push_back({ab, bc, ca});
        }
        tris = std::move(finer);
    }
    for (const Tri& t : tris) {
        // The radii are applied after subdividing, since normalizing needs a unit sphere. Unequal
        // radii give an ellipsoid.
        Triangle(center + Scale(t.a, radii), center + Scale(t.b, radii), center + Scale(t.c, radii));
    }
}

void MeshBuilder::Disc(Vec3 center, float radius, int sides) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        // The later angle comes first so that the face points up. It has no underside.
        Triangle(center, center + Vec3{std::cos(a1) * radius, 0, std::sin(a1) * radius},
                 center + Vec3{std::cos(a0) * radius, 0, std::sin(a0) * radius});
    }
}

// Also faces up only. The inner radius must be above 0, or the first two corners coincide and Face
// drops the quad.
void MeshBuilder::Ring(Vec3 center, float inner, float outer, int sides) {
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / static_cast<float>(sides);
        const Vec3 i0 = center + Vec3{std::cos(a0) * inner, 0, std::sin(a0) * inner};
        const Vec3 i1 = center + Vec3{std::cos(a1) * inner, 0, std::sin(a1) * inner};
        const Vec3 o0 = center + Vec3{std::cos(a0) * outer, 0, std::sin(a0) * outer};
        const Vec3 o1 = center + Vec3{std::cos(a1) * outer, 0, std::sin(a1) * outer};
        Quad(i0, i1, o1, o0);
    }
}

// The other mesh keeps its own colours and paint. Its vertices are not entered in the corner
// lookup, so shapes added later do not share them.
void MeshBuilder::Append(const MeshData& other, const Mat4& transform) {
    const Mat4 m = Current() * transform;
    const auto first = static_cast<std::uint32_t>(data_.vertices.size());
    for (MeshVertex v : other.vertices) {
        const Vec3 p = m.MultiplyPoint({v.position[0], v.position[1], v.position[2]});
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        data_.vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices)
        data_.indices.push_back(first + i);
}

}  // namespace orc::app
