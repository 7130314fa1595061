#pragma once

#include <functional>
#include <utility>

#include "engine/core/Math.h"

namespace orc {

// Interpolation used by value tweens. Not clamped: overshooting curves (OutBack, OutElastic)
// pass fractions above 1 and the value overshoots with them. The ends are exact, so a
// finished tween leaves precisely its target value.
inline float TweenLerp(float a, float b, float t) {
    if (t == 0.0f)
        return a;
    if (t == 1.0f)
        return b;
    return a + (b - a) * t;
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t)};
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}
inline Vec4 TweenLerp(Vec4 a, Vec4 b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t), TweenLerp(a.w, b.w, t)};
}
inline Color TweenLerp(Color a, Color b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}
inline Quat TweenLerp(Quat a, Quat b, float t) {
    if (t == 0.0f)
        return a;
    if (t == 1.0f)
        return b;
    return Slerp(a, b, t);
}

// What a tween drives. Capture reads the start value when the tween starts (after its delay);
// Apply writes the value for an eased fraction. The manager never calls the plug of a tween
// whose target has died, so a plug may hold a plain pointer to its target.
class TweenPlug {
public:
    virtual ~TweenPlug() = default;
    virtual void Capture() = 0;
    virtual void Apply(float eased) = 0;
};

// A tween of any value with a getter and a setter.
template <typename T>
class ValuePlug final : public TweenPlug {
public:
    ValuePlug(std::function<T()> getter, std::function<void(T)> setter, T to)
        : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}
    void Capture() override { from_ = getter_ ? getter_() : to_; }
    void Apply(float eased) override {
        if (setter_)
            setter_(TweenLerp(from_, to_, eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T from_{};
    T to_;
};

}  // namespace orc
