/*
 * Turns a render snapshot into the per-pass instance lists that the renderer uploads. PlanFrame
 * drives it: it fits the sun's matrix to the first view, culls the shadow casters against that
 * matrix, then culls every batch again for each view that has pixels. CullInstances does the
 * shared work of filtering by layer, testing a bounding sphere and choosing the near or far model.
 * Round shadows are derived from the instances that survive culling, and sparks are computed once
 * per frame from each burst's age and seed. The plan's arrays are reused between frames, so
 * counters track how many entries are current and the lists are trimmed to them.
 */
#include "app/client/ScenePlan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace orc::app {
namespace {

constexpr int kSparksPerBurst = 18;
constexpr float kDefaultSparkLife = 0.6f;

struct Plane {
    float x, y, z, w;
};

// The six clip planes of a view-projection matrix (pointing inwards).
std::array<Plane, 6> FrustumPlanes(const Mat4& m) {
    // Matrices are stored as m[column][row], so a row of the matrix is gathered across the four
    // columns.
    auto row = [&](int r) { return Plane{m.m[0][r], m.m[1][r], m.m[2][r], m.m[3][r]}; };
    const Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Plane a, Plane b, float s) {
        return Plane{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    // A clip-space point is inside when -w <= x, y, z <= w. Each half of that is one plane: x >=
    // -w becomes row3 + row0 >= 0, and x <= w becomes row3 - row0 >= 0. Depth uses the same -1 to
    // 1 range as OpenGL.
    std::array<Plane, 6> planes = {add(r3, r0, 1),  add(r3, r0, -1), add(r3, r1, 1),
                                   add(r3, r1, -1), add(r3, r2, 1),  add(r3, r2, -1)};
    for (Plane& p : planes) {
        // Unit normals make the plane equation give a distance in world units, which CullInstances
        // compares directly with a sphere's radius. A plane with a zero normal is left as it is to
        // avoid dividing by zero.
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0)
            p = {p.x / len, p.y / len, p.z / len, p.w / len};
    }
    return planes;
}

// The lengths of the first three columns are the scales along the model's axes. Taking the largest
// keeps a bounding sphere big enough when the scale is uneven: with scales 1, 3 and 1 the radius
// triples.
float MaxAxisScale(const Mat4& m) {
    auto len = [&](int c) {
        return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]);
    };
    return std::max({len(0), len(1), len(2)});
}

// Scrambles the bits so that neighbouring inputs such as h, h + 1 and h + 2 give unrelated
// results. Unsigned overflow wraps, so the same input gives the same output on every call.
std::uint32_t Mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float Unit(std::uint32_t h) {
    // Keeps 24 bits because a float holds any 24-bit integer exactly; the result runs from 0 to 1,
    // both ends included.
    return static_cast<float>(Mix(h) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Appends one flat, dark disc per drawn instance. It reads the position and scale back from the
// finished matrices, so it must run after CullInstances has filled the list, and culled figures
// get no disc.
void AddBlobs(float radius, const std::vector<GpuInstance>& drawn, std::vector<GpuInstance>& blobs) {
    for (const GpuInstance& g : drawn) {
        const Vec3 at{g.model[12], g.model[13], g.model[14]};
        // A figure sinking into the ground after its death takes its shadow with it.
        if (at.y < -0.3f)
            continue;
        // The lengths of the x and z columns are the figure's horizontal scales; its rotation is
        // dropped and the disc stays level.
        const float sx =
            std::sqrt(g.model[0] * g.model[0] + g.model[1] * g.model[1] + g.model[2] * g.model[2]);
        const float sz =
            std::sqrt(g.model[8] * g.model[8] + g.model[9] * g.model[9] + g.model[10] * g.model[10]);
        // The disc follows a raised figure but never goes below 0.05, which keeps it just above
        // ground at height 0. A figure at height 0 gives 0.05, and one at height 1 gives 0.93.
        const Mat4 m = Mat4::TRS({at.x, std::max(at.y - 0.12f, 0.0f) + 0.05f, at.z}, Quat::Identity(),
                                 {radius * sx, 1, radius * sz});
        // Zero-initialised, so the tint stays black and only the opacity is set below.
        GpuInstance blob{};
        std::memcpy(blob.model, m.m, sizeof blob.model);
        blob.tint[3] = 0.28f;
        blobs.push_back(blob);
    }
}

// The next entry of a pass's list, reusing the storage an entry there had last frame.
LookDraw& NextDraw(std::vector<LookDraw>& draws, std::size_t& used) {
    // The returned reference holds only until the next call, since growing the vector can move its
    // entries. Callers set the look themselves, and after the last call must resize the list to
    // `used`, or entries from an earlier frame would be drawn again.
    if (used == draws.size())
        draws.emplace_back();
    LookDraw& draw = draws[used++];
    draw.near.clear();
    draw.far.clear();
    return draw;
}

}  // namespace

// The sphere is centred on the box around the vertices and reaches its corners. A box of 2 by 2 by
// 1 has a diagonal of 3 and so a radius of 1.5.
LookShape LookShape::Of(const MeshData& mesh, const LookTraits& traits, bool hasFar) {
    LookShape shape;
    shape.traits = traits;
    shape.hasFar = hasFar;
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const MeshVertex& v : mesh.vertices) {
        lo = {std::min(lo.x, v.position[0]), std::min(lo.y, v.position[1]), std::min(lo.z, v.position[2])};
        hi = {std::max(hi.x, v.position[0]), std::max(hi.y, v.position[1]), std::max(hi.z, v.position[2])};
    }
    // Without vertices the limits are still at their huge starting values, so both collapse to the
    // origin and the radius becomes the 0.01 minimum.
    if (mesh.vertices.empty())
        lo = hi = {};
    shape.boundsCenter = (lo + hi) * 0.5f;
    shape.boundsRadius = std::max(0.01f, (hi - lo).Length() * 0.5f);
    // Leaves room for the swelling that CullInstances applies as progress runs towards 1.
    if (traits.growth > 0)
        shape.boundsRadius *= 1.0f + traits.growth;
    return shape;
}

int CullInstances(const LookShape& shape, const std::vector<RenderInstance>& in, const Mat4& viewProj,
                  std::uint32_t layerMask, const DetailScale& detail, std::vector<GpuInstance>& out,
                  std::vector<GpuInstance>& outFar) {
    // Both outputs are replaced, not appended to, so one call must receive a whole batch.
    out.clear();
    outFar.clear();
    int culled = 0;
    const auto planes = FrustumPlanes(viewProj);
    const bool split = shape.hasFar && detail.pixelsAtUnitDistance > 0;
    for (const RenderInstance& instance : in) {
        // Instances on layers the pass does not show are skipped without being counted as culled.
        if ((instance.layerBit & layerMask) == 0)
            continue;
        Mat4 m = instance.model;
        Color tint = instance.tint;
        // A translucent look swells and fades with progress. With growth 0.5 and progress 0.5 it
        // is scaled by 1.25 and its alpha multiplied by 0.35. The work is done on copies, because
        // the same snapshot instance is read again by other passes.
        if (shape.traits.translucent) {
            const float grow = 1.0f + shape.traits.growth * instance.progress;
            if (grow != 1.0f)
                m = m * Mat4::ScaleMatrix(Vec3::One() * grow);
            tint.a *= 0.7f * (1.0f - instance.progress);
        }
        const Vec3 centre = m.MultiplyPoint(shape.boundsCenter);
        const float radius = shape.boundsRadius * MaxAxisScale(m);
        bool visible = true;
        for (const Plane& p : planes) {
            // The sphere is out only when it lies wholly behind one plane. Near a frustum corner
            // this can keep an instance that is not visible, but it does not drop one whose sphere
            // reaches inside.
            if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) {
                visible = false;
                break;
            }
        }
        if (!visible) {
            ++culled;
            continue;
        }
        GpuInstance g;
        std::memcpy(g.model, m.m, sizeof g.model);
        g.tint[0] = tint.r;
        g.tint[1] = tint.g;
        g.tint[2] = tint.b;
        g.tint[3] = tint.a;
        g.team[0] = instance.team.r;
        g.team[1] = instance.team.g;
        g.team[2] = instance.team.b;
        g.team[3] = instance.seed;
        // The minimum distance avoids dividing by zero when the eye is at the centre. At 1000
        // pixels per unit, a sphere of radius 1 covers 40 pixels at distance 50 and takes the far
        // model; at distance 40 it covers 50 and keeps the near one.
        const float distance = std::max(Distance(centre, detail.eye), 0.01f);
        const bool far = split && radius * 2.0f * detail.pixelsAtUnitDistance / distance < kFarModelPixels;
        (far ? outFar : out).push_back(g);
    }
    return culled;
}

// Appends to `sparks` without clearing it. No spark is remembered between frames: each position
// follows from the burst's age, its seed and the spark's index, so a given spark keeps its path
// from frame to frame.
void AddSparks(const RenderSnapshot& snapshot, std::vector<RenderInstance>& sparks) {
    for (const ParticleBurst& burst : snapshot.bursts) {
        // Guarantees a positive life, which is needed both for the division and for the fmod
        // period below.
        const float life = burst.lifetime > 0 ? burst.lifetime : kDefaultSparkLife;
        const float spread = std::max(burst.duration, 0.0f);
        for (int i = 0; i < kSparksPerBurst; ++i) {
            const std::uint32_t h = burst.seed * 31u + static_cast<std::uint32_t>(i) * 977u;
            // Sparks leave over the emission time, each living `life` seconds.
            const float birth = spread * static_cast<float>(i) / kSparksPerBurst;
            float since = burst.age - birth;
            // A looping spark restarts after the longer of emission time and life. With a spread
            // of 0.9 and a life of 0.6 it shows for 0.6 seconds, then stays hidden for 0.3.
            if (burst.looping && since > 0)
                since = std::fmod(since, std::max(spread, life));
            const float t = since / life;
            if (t < 0 || t > 1)
                continue;
            const float angle = 2 * kPi * Unit(h);
            const float up = 0.35f + 0.65f * Unit(h + 1);
            const float speed = burst.radius * (0.6f + 0.4f * Unit(h + 2));
            // Fast at first, then slowing: halfway through its life a spark has covered 0.75 of
            // its way.
            const float flown = 1.0f - (1.0f - t) * (1.0f - t);
            const Vec3 direction{std::cos(angle) * (1 - up * 0.5f), up, std::sin(angle) * (1 - up * 0.5f)};
            // The last term starts each spark 0.4 above the burst and pulls it down ever faster,
            // to 0.8 below by the end of its life.
            const Vec3 at = burst.position + direction * (speed * flown) + Vec3{0, 0.4f - 1.2f * t * t, 0};
            const float size = 0.22f * (1.0f - t * 0.7f) * std::max(0.5f, burst.radius * 0.5f);
            RenderInstance spark;
            spark.object = burst.object;
            spark.model = Mat4::TRS(at, Quat::Identity(), Vec3::One() * size);
            spark.tint = burst.color;
            spark.tint.a = 1.0f - t;
            spark.layerBit = burst.layerBit;
            sparks.push_back(spark);
        }
    }
}

// Fits an orthographic box, seen from the sun, around eight points: for each corner ray of the
// view, one where it ends on the ground and one close to the camera.
Mat4 SunViewProjection(const RenderView& main, float& shadowBias) {
    // Where the view's corner rays meet the ground, no farther than the shadow distance.
    const Mat4 toWorld = (main.projection * main.view).Inverse();
    std::array<Vec3, 8> seen{};
    int count = 0;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const Vec3 nearPoint = toWorld.MultiplyPoint({sx, sy, -1});
            const Vec3 direction = (toWorld.MultiplyPoint({sx, sy, 1}) - nearPoint).Normalized();
            // A ray that is level or climbs never meets the ground at height 0, so it keeps the
            // full shadow distance. From height 20 with a downward slope of 0.5 the ground is
            // reached at 40.
            float t = kShadowDistance;
            if (direction.y < -1e-3f)
                t = std::min(t, -main.position.y / direction.y);
            const Vec3 ground = main.position + direction * t;
            seen[count++] = {ground.x, 0, ground.z};
            seen[count++] = main.position + direction * std::min(t, 2.0f);
        }
    }
    Vec3 centre{};
    for (const Vec3& p : seen)
        centre = centre + p * (1.0f / 8);
    const Quat lightRotation = Quat::LookRotation(-kToLight, Vec3::Forward());
    // The sun's eye stands 200 units out from the centre, which puts the ground there midway
    // through the 1 to 400 depth range used below.
    Mat4 lightView = Mat4::View(Vec3{centre.x, 0, centre.z} + kToLight * 200.0f, lightRotation);
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (const Vec3& p : seen) {
        const Vec3 v = lightView.MultiplyPoint(p);
        lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
        lo[1] = std::min(lo[1], v.y), hi[1] = std::max(hi[1], v.y);
    }
    // Whole steps of size and whole texels of position, so the map does not shimmer as the
    // camera glides (it changes only when the zoom does).
    constexpr float kSizeStep = 16.0f;
    // The 8 units are a margin around the points. An extent of 50 becomes 58 and rounds up to 64,
    // which makes a texel 64 / 2048 = 0.03125 units.
    const float side = std::ceil((std::max(hi[0] - lo[0], hi[1] - lo[1]) + 8.0f) / kSizeStep) * kSizeStep;
    const float texel = side / static_cast<float>(kShadowMapSize);
    const float cx = std::round((lo[0] + hi[0]) * 0.5f / texel) * texel;
    const float cy = std::round((lo[1] + hi[1]) * 0.5f / texel) * texel;
    // The light's view moves with the camera, so the world origin is nudged onto a whole texel.
    // Together with the rounded centre this pins the texel grid to the world; rounding the centre
    // alone would leave the grid sliding.
    const Vec3 origin = lightView.MultiplyPoint({0, 0, 0});
    const Vec3 shift{std::round(origin.x / texel) * texel - origin.x,
                     std::round(origin.y / texel) * texel - origin.y, 0};
    lightView = Mat4::Translation(shift) * lightView;
    const float half = side * 0.5f;
    // The depth bias in map units, about one texel of slope.
    shadowBias = std::max(0.0004f, texel / 400.0f * 1.5f);
    return Mat4::Orthographic(cx - half, cx + half, cy - half, cy + half, 1.0f, 400.0f) * lightView;
}

// The plan keeps pointers to the look names inside `snapshot`, so the snapshot must stay alive and
// unchanged until the plan has been drawn.
void PlanFrame(const RenderSnapshot& snapshot, bool shadows, const DetailScale& detail,
               const LookShape& spark, const LookShapeSource& shapeOf, FramePlan& plan) {
    // Summed over all passes: one instance outside the sun's box and outside two views counts
    // three times.
    plan.instancesCulled = 0;
    plan.shadows = shadows;
    std::size_t casters = 0;
    plan.views.resize(snapshot.views.size());
    if (!snapshot.views.empty()) {
        // The first view acts as the main one; the single shadow map is fitted to it and shared by
        // all views.
        plan.lightViewProj = SunViewProjection(snapshot.views.front(), plan.shadowBias);
        if (shadows) {
            for (const LookBatch& batch : snapshot.batches) {
                const LookShape& shape = shapeOf(batch.look);
                if (!shape.traits.castsShadow)
                    continue;
                LookDraw& draw = NextDraw(plan.shadowCasters, casters);
                draw.look = &batch.look;
                // The full mask is used because the map serves every view, whatever layers each of
                // them shows.
                plan.instancesCulled += CullInstances(shape, batch.instances, plan.lightViewProj, 0xFFFFFFFFu,
                                                      detail, draw.near, draw.far);
            }
        }
    }
    plan.shadowCasters.resize(casters);

    std::vector<RenderInstance>& sparks = plan.sparks;
    sparks.clear();
    bool sparksMade = false;
    for (std::size_t v = 0; v < snapshot.views.size(); ++v) {
        const RenderView& view = snapshot.views[v];
        ViewPlan& out = plan.views[v];
        // Rounds just as DrawView does, so a view 0.4 pixels wide is skipped here and there alike.
        out.drawn = std::lround(view.pixelRect.width) > 0 && std::lround(view.pixelRect.height) > 0;
        std::size_t solid = 0, translucent = 0;
        out.blobs.clear();
        if (out.drawn) {
            const Mat4 viewProj = view.projection * view.view;
            for (const LookBatch& batch : snapshot.batches) {
                const LookShape& shape = shapeOf(batch.look);
                // The list and its counter are chosen by the same trait and must stay paired, or
                // entries would be overwritten or skipped.
                LookDraw& draw = NextDraw(shape.traits.translucent ? out.translucent : out.solid,
                                          shape.traits.translucent ? translucent : solid);
                draw.look = &batch.look;
                draw.unlit = shape.traits.unlit;
                // Glows are drawn whole: no far model for them.
                plan.instancesCulled +=
                    CullInstances(shape, batch.instances, viewProj, view.cullingMask,
                                  shape.traits.translucent ? DetailScale{} : detail, draw.near, draw.far);
                // Near and far lists both contribute, so a figure keeps its round shadow when it
                // switches model.
                if (!shape.traits.translucent && shape.traits.blobShadow > 0) {
                    AddBlobs(shape.traits.blobShadow, draw.near, out.blobs);
                    AddBlobs(shape.traits.blobShadow, draw.far, out.blobs);
                }
            }
            // Built at the first view with pixels, so a frame that draws no view spends nothing on
            // sparks.
            if (!sparksMade) {
                AddSparks(snapshot, sparks);
                sparksMade = true;
            }
            out.sparks.unlit = true;
            plan.instancesCulled +=
                CullInstances(spark, sparks, viewProj, view.cullingMask, {}, out.sparks.near, out.sparks.far);
        }
        // Drops what remains from a frame with more looks. For an undrawn view the counters are 0
        // and both lists become empty.
        out.solid.resize(solid);
        out.translucent.resize(translucent);
    }
}

}  // namespace orc::app
