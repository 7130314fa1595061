/*
 * Small value types for vectors, colors, rotations and 4x4 matrices, with the short operations
 * inline and the longer ones in Math.cpp. Angles in the public functions are in degrees and are
 * turned into radians just before the trigonometry. Y is up and +Z is forward, and Euler,
 * LookRotation and View rely on that. Rotations are built as unit quaternions, may be combined
 * with *, and become matrices through Mat4::Rotation or TRS.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace orc {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Compares components exactly, with no tolerance, so results that differ by rounding are
    // unequal.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // There is no check for zero here; Normalized() tests the length before it divides.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;

    // Saves the square root in comparisons, but the limit must be squared too: a length of 1e-6 is
    // tested as 1e-12.
    float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SqrLength()); }
    Vec3 Normalized() const {
        const float len = Length();
        // Vectors of length 1e-6 or less give zero rather than a unit vector, so callers that need
        // a direction must test for that, as LookRotation does.
        return len > 1e-6f ? *this / len : Vec3{};
    }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the arguments sets the sign: Cross(Up(), Forward()) is Right(), and swapping them
// gives its negative.
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
inline float SqrDistance(Vec3 a, Vec3 b) {
    return (a - b).SqrLength();
}
inline Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// t is not limited: 0 gives a, 0.5 the middle, and 2 goes as far past b again. Use Clamp01 on t
// first where overshoot is unwanted.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Channels are floats with 1 as full strength; a default Color is opaque white, not black or
// clear.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Takes r, g and b on a 0..255 scale but alpha already on 0..1, and clamps neither: Rgb(51, 0,
    // 255) is (0.2, 0, 1, 1).
    static constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, a};
    }
};

// Unit quaternion; rotations compose right to left like matrices (a * b applies b first).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    // The axis may have any length above 1e-6, as it is normalized here. Half the angle goes in
    // because the product applies it twice: 90 degrees about Y gives about (0, 0.707, 0, 0.707).
    static Quat AngleAxis(float degrees, Vec3 axis) {
        const Vec3 n = axis.Normalized();
        const float half = degrees * kDegToRad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    // Rotation by Euler angles in degrees, applied Z, then X, then Y.
    static Quat Euler(float xDeg, float yDeg, float zDeg) {
        // The rightmost factor acts first, so this order must match the one EulerAngles() takes
        // apart.
        return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
               AngleAxis(zDeg, Vec3::Forward());
    }
    static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
    // Rotation whose forward (+Z) looks along `forward` with `up` as close to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    // Not commutative. Rounding builds up over long chains of products, which Normalized()
    // removes.
    Quat operator*(Quat q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same result as q * v * inverse(q) with two cross products, for unit quaternions
    // only. With 90 degrees about Y and v = (0, 0, 1), t is (1.414, 0, 0), and the sum (0, 0, 1) +
    // (1, 0, 0) + (0, 0, -1) is (1, 0, 0).
    Vec3 operator*(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    // Negating the vector part inverts a rotation only at unit length; there is no division by the
    // squared length.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const {
        const float len = std::sqrt(x * x + y * y + z * z + w * w);
        // A quaternion with almost no length holds no rotation, so it becomes the identity instead
        // of dividing by about zero.
        return len > 1e-9f ? Quat{x / len, y / len, z / len, w / len} : Identity();
    }
    // Euler angles in degrees (0..360), the inverse of Euler().
    Vec3 EulerAngles() const;
};

// Takes the shorter way from a to b; t is not clamped.
Quat Slerp(Quat a, Quat b, float t);
float AngleBetween(Quat a, Quat b);

// Column-major 4x4 matrix (m[column][row]), as OpenGL expects.
struct Mat4 {
    // The builders count on starting as the identity, so changing this default would break those
    // that leave cells unwritten.
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Rotation(Quat q);
    static Mat4 ScaleMatrix(Vec3 s);
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearPlane,
                             float farPlane);
    // View matrix of an eye at `position` looking along `rotation`'s forward (+Z).
    static Mat4 View(Vec3 position, Quat rotation);

    // (a * b) * v equals a * (b * v), so b is applied first.
    Mat4 operator*(const Mat4& o) const;
    Vec4 operator*(Vec4 v) const;
    Vec3 MultiplyPoint(Vec3 p) const;  // with perspective divide
    // For directions and offsets: translation is ignored, while scale still changes the length.
    Vec3 MultiplyVector(Vec3 v) const;
    // Returns the identity when the determinant is almost zero.
    Mat4 Inverse() const;
};

}  // namespace orc
