#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace orc::app {

// One corner of a low-poly model. `paint` marks parts drawn in the instance's team colour (the
// colour then multiplies it, so a grey tabard is a darker shade of the team's colour). There is
// no normal: faces are lit flat, from the slope the fragment shader sees, so the faces of a
// shape can share their corners (a box is 8 corners, not 24), which is what a software
// renderer spends its time on.
struct MeshVertex {
    float position[3];
    float color[3];
    float paint;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Radius around the model's origin that holds every vertex, for culling.
    float BoundingRadius() const;
    bool Empty() const { return indices.empty(); }
};

// How much of a model to build: all of it, or a cheaper version for when it shows a few dozen
// pixels tall (fewer sides on round things, the small parts left out).
enum class Detail { Full, Far };

// Builds flat-shaded low-poly models from boxes, cylinders, cones and the like. Corners of the
// same place and colour are shared. Shapes are placed through a transform stack.
class MeshBuilder {
public:
    explicit MeshBuilder(Detail detail = Detail::Full) : detail_(detail) {}
    bool Far() const { return detail_ == Detail::Far; }

    // The colour of the shapes that follow; `team` paints them in the instance's team colour
    // (multiplied by `color`).
    void Color(orc::Color color, bool team = false);
    void Team(float shade = 1.0f) { Color({shade, shade, shade, 1}, true); }

    void Push(const Mat4& transform);
    void Pop();

    // A box of `size` around `center`.
    void Box(Vec3 center, Vec3 size);
    // A box turned about the y axis by `yawDegrees` (and tipped by `pitchDegrees` about x).
    void BoxTurned(Vec3 center, Vec3 size, float yawDegrees, float pitchDegrees = 0);
    // Upright prism with `sides` faces from `base` up by `height`; the top radius may differ
    // (a frustum), and a top radius of 0 makes a cone. Capped at both ends.
    void Cylinder(Vec3 base, float radius, float height, int sides, float topRadius = -1);
    void Cone(Vec3 base, float radius, float height, int sides) { Cylinder(base, radius, height, sides, 0); }
    // A pointed roof over a box footprint: ridge along x.
    void Gable(Vec3 baseCenter, Vec3 size);
    // A four-sided pyramid over a footprint.
    void Pyramid(Vec3 baseCenter, float width, float depth, float height);
    // A low-poly ball (an octahedron refined `detail` times).
    void Ball(Vec3 center, Vec3 radii, int detail = 1);
    // A flat piece lying on y = `y`: a disc, a ring, or a grid of coloured cells.
    void Disc(Vec3 center, float radius, int sides);
    void Ring(Vec3 center, float inner, float outer, int sides);
    void Triangle(Vec3 a, Vec3 b, Vec3 c);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);

    // Appends another model with a transform.
    void Append(const MeshData& other, const Mat4& transform);

    MeshData Build() { return std::move(data_); }
    const MeshData& Data() const { return data_; }

private:
    Mat4 Current() const { return stack_.empty() ? Mat4::Identity() : stack_.back(); }
    void Face(const Vec3* corners, int count);
    std::uint32_t Corner(Vec3 worldPosition);

    Detail detail_;
    MeshData data_;
    std::unordered_map<std::uint64_t, std::uint32_t> corners_;
    std::vector<Mat4> stack_;
    float color_[3] = {1, 1, 1};
    float paint_ = 0;
};

}  // namespace orc::app
