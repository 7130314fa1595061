/*
 * Answers bounds, sphere-overlap and ray queries for a placed sphere, box or capsule, switching on
 * its kind. Raycast turns away a ray without a usable direction, passes the rest to the routine
 * for the shape and applies the distance limit last, so the caller's outputs change only on a hit.
 * The sphere and capsule formulas leave out the squared length of the direction, so they rely on
 * it being 1.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace orc {
namespace {

float Component(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

Vec3 AxisVector(int axis, float sign) {
    return axis == 0 ? Vec3{sign, 0, 0} : axis == 1 ? Vec3{0, sign, 0} : Vec3{0, 0, sign};
}

// Nearest non-negative entry distance into a sphere, or false.
bool RaySphere(const Ray& ray, Vec3 centre, float radius, float& t) {
    const Vec3 oc = ray.origin - centre;
    const float b = Dot(oc, ray.direction);
    const float c = oc.SqrLength() - radius * radius;
    const float disc = b * b - c;
    if (disc < 0.0f)
        return false;
    // Only the nearer root counts: from inside it is negative, so the exit is not reported. With
    // the origin 5 before the centre and radius 2, b = -5, c = 21, disc = 4 and t = 5 - 2 = 3.
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

bool RaycastBox(const WorldShape& s, const Ray& ray, float& distance, Vec3& normal) {
    // In the box's own frame the faces lie at plus and minus h on each axis. Rotation keeps
    // lengths, so distances found there hold in the world.
    const Quat toLocal = s.rotation.Inverse();
    const Vec3 o = toLocal * (ray.origin - s.centre);
    const Vec3 d = toLocal * ray.direction;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float oa = Component(o, axis);
        const float da = Component(d, axis);
        const float h = Component(s.halfExtents, axis);
        // A ray parallel to this pair of faces never crosses them: it misses outright or leaves
        // the interval as it was, and the division below is avoided.
        if (std::fabs(da) < 1e-12f) {
            if (oa < -h || oa > h)
                return false;
            continue;
        }
        // Moving up an axis enters through the face on its negative side, and the reverse.
        const float sign = da > 0.0f ? -1.0f : 1.0f;
        float t1 = (-h - oa) / da;
        float t2 = (h - oa) / da;
        if (t1 > t2)
            std::swap(t1, t2);
        // The box is entered when its last slab is, so the largest entry wins and names the face.
        // Slabs crossed from 2 to 6 and 4 to 5 give a hit at 4.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = axis;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar)
            return false;
    }
    // Inside (or the whole box behind the origin).
    if (nearAxis < 0 || tNear < 0.0f)
        return false;
    distance = tNear;
    normal = s.rotation * AxisVector(nearAxis, nearSign);
    return true;
}

bool RaycastCapsule(const WorldShape& s, const Ray& ray, float& distance, Vec3& normal) {
    const float r = s.radius;
    // Needed up front: from inside the cylinder part, a ray could otherwise report entering an end
    // sphere. An origin exactly on the surface passes.
    if ((ClosestPointOnSegment(ray.origin, s.a, s.b) - ray.origin).SqrLength() < r * r)
        return false;
    // A capsule is a cylinder with a sphere on each end; its first entry is the first entry into
    // any of the three.
    float best = std::numeric_limits<float>::infinity();
    const Vec3 ba = s.b - s.a;
    const Vec3 oa = ray.origin - s.a;
    const float baba = Dot(ba, ba);
    if (baba > 1e-12f) {
        const float bard = Dot(ba, ray.direction);
        const float baoa = Dot(ba, oa);
        // Shrinks to 0 as the ray turns parallel to the axis; then only the end spheres can be
        // entered first, and dividing by it is skipped.
        const float qa = baba - bard * bard;
        if (qa > 1e-9f * baba) {
            const float qb = baba * Dot(ray.direction, oa) - baoa * bard;
            const float qc = baba * Dot(oa, oa) - baoa * baoa - r * r * baba;
            const float h = qb * qb - qa * qc;
            if (h >= 0.0f) {
                const float t = (-qb - std::sqrt(h)) / qa;
                // Position along the axis times baba, so 0 is at a and baba at b. Hits beyond lie
                // on the endless cylinder and are left to the spheres.
                const float y = baoa + t * bard;
                if (t >= 0.0f && y > 0.0f && y < baba)
                    best = t;
            }
        }
    }
    float t = 0;
    if (RaySphere(ray, s.a, r, t))
        best = std::min(best, t);
    if (RaySphere(ray, s.b, r, t))
        best = std::min(best, t);
    if (!std::isfinite(best))
        return false;
    distance = best;
    const Vec3 point = ray.GetPoint(best);
    normal = (point - ClosestPointOnSegment(point, s.a, s.b)).Normalized();
    return true;
}

}  // namespace

Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = ab.SqrLength();
    // When a and b are within about 1e-6 they count as one point, which avoids dividing by almost
    // nothing.
    if (len2 <= 1e-12f)
        return a;
    return a + ab * Clamp01(Dot(p - a, ab) / len2);
}

Aabb WorldShape::Bounds() const {
    switch (kind) {
        case ShapeKind::Sphere:
            return Aabb::Around(centre, {radius, radius, radius});
        case ShapeKind::Box: {
            // Extent of the rotated box along each world axis: |R| * h.
            const Vec3 ax = rotation * Vec3{halfExtents.x, 0, 0};
            const Vec3 ay = rotation * Vec3{0, halfExtents.y, 0};
            const Vec3 az = rotation * Vec3{0, 0, halfExtents.z};
            const Vec3 e{std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                         std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                         std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
            return Aabb::Around(centre, e);
        }
        case ShapeKind::Capsule: {
            const Vec3 r{radius, radius, radius};
            const Vec3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
            const Vec3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
            return {lo - r, hi + r};
        }
    }
    return {};
}

bool WorldShape::OverlapsSphere(Vec3 c, float r) const {
    switch (kind) {
        case ShapeKind::Sphere: {
            const float reach = radius + r;
            return SqrDistance(c, centre) <= reach * reach;
        }
        case ShapeKind::Box: {
            // A centre inside the box clamps to itself, giving distance 0 and so an overlap
            // whatever the radius.
            const Vec3 local = rotation.Inverse() * (c - centre);
            const Vec3 nearest{std::clamp(local.x, -halfExtents.x, halfExtents.x),
                               std::clamp(local.y, -halfExtents.y, halfExtents.y),
                               std::clamp(local.z, -halfExtents.z, halfExtents.z)};
            return SqrDistance(local, nearest) <= r * r;
        }
        case ShapeKind::Capsule: {
            const float reach = radius + r;
            return SqrDistance(c, ClosestPointOnSegment(c, a, b)) <= reach * reach;
        }
    }
    return false;
}

bool WorldShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const {
    // Tested on the squared length, so directions shorter than about 0.71 are refused too.
    if (ray.direction.SqrLength() < 0.5f)
        return false;  // a zero direction points nowhere
    float t = 0;
    Vec3 n{};
    bool hit = false;
    switch (kind) {
        case ShapeKind::Sphere:
            if (SqrDistance(ray.origin, centre) < radius * radius)
                return false;
            hit = RaySphere(ray, centre, radius, t);
            if (hit)
                n = (ray.GetPoint(t) - centre).Normalized();
            break;
        case ShapeKind::Box:
            hit = RaycastBox(*this, ray, t, n);
            break;
        case ShapeKind::Capsule:
            hit = RaycastCapsule(*this, ray, t, n);
            break;
    }
    if (!hit || t > maxDistance)
        return false;
    distance = t;
    normal = n;
    return true;
}

}  // namespace orc
