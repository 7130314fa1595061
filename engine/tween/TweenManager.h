#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlug.h"
#include "engine/tween/TweenTypes.h"

namespace orc {

namespace detail {
class TweenStore;
}

// Runs every tween of a World: world.System<TweenManager>(). Tweens advance once per frame,
// after the components' Update and before routines, on the game clock (scaled) or the
// real-time clock (SetUpdate(true)). A tween made during a frame moves from the next frame
// on, so its timings count from the moment it was made.
//
// Transform tweens target their object; a generic tween can be given a target with
// SetTarget. Tweens of a destroyed target stop silently.
class TweenManager : public WorldSystem {
public:
    explicit TweenManager(World& world);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager of the current World; absent when there is no World.
    static TweenManager* Current();

    // Transform tweens. Durations are seconds; negative durations count as 0.
    Tween Move(GameObject& object, Vec3 to, float duration);
    Tween LocalMove(GameObject& object, Vec3 to, float duration);
    Tween LocalMoveX(GameObject& object, float to, float duration);
    Tween LocalMoveY(GameObject& object, float to, float duration);
    Tween LocalMoveZ(GameObject& object, float to, float duration);
    Tween Scale(GameObject& object, Vec3 to, float duration);  // local scale
    Tween Scale(GameObject& object, float uniform, float duration);
    // Rotations take the shorter way round. Euler angles in degrees, as Quat::Euler.
    Tween Rotate(GameObject& object, Vec3 eulerDegrees, float duration);
    Tween Rotate(GameObject& object, Quat to, float duration);
    Tween LocalRotate(GameObject& object, Vec3 eulerDegrees, float duration);
    Tween LocalRotate(GameObject& object, Quat to, float duration);

    // Any value with a getter and a setter: float, Vec2, Vec3, Vec4, Color or Quat. The getter
    // is read once, when the tween starts. Give it a target (SetTarget) when the setter
    // reaches into an object that may be destroyed.
    template <typename T>
    Tween TweenValue(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
        return Make(std::make_unique<ValuePlug<T>>(std::move(getter), std::move(setter), to), duration,
                    nullptr);
    }
    Tween TweenFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                     float duration) {
        return TweenValue<float>(std::move(getter), std::move(setter), to, duration);
    }
    Tween TweenVec2(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration) {
        return TweenValue<Vec2>(std::move(getter), std::move(setter), to, duration);
    }
    Tween TweenVec3(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration) {
        return TweenValue<Vec3>(std::move(getter), std::move(setter), to, duration);
    }
    Tween TweenColor(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                     float duration) {
        return TweenValue<Color>(std::move(getter), std::move(setter), to, duration);
    }

    // A tween that only waits: runs `callback` (its OnComplete) after `delay` seconds.
    Tween DelayedCall(float delay, TweenCallback callback);
    // An empty sequence; fill it in the frame it was made.
    Sequence CreateSequence();

    void Kill(const Tween& tween, bool complete = false);
    // Kills every tween and sequence whose target is `target`; answers how many. Parts of a
    // sequence are not looked at: give the sequence the target instead.
    int KillAll(const Object& target, bool complete = false);
    // Kills every tween without completing it.
    void KillEverything();
    bool IsTweening(const Object& target) const;
    // Tweens and sequences running now (parts of sequences not counted).
    std::size_t ActiveCount() const;

    // The ease new single tweens get (OutQuad unless changed); sequences start Linear.
    void SetDefaultEase(Ease ease);
    Ease DefaultEase() const;

    void OnUpdate() override;

private:
    Tween Make(std::unique_ptr<TweenPlug> plug, float duration, const Object* target);

    World& world_;
    std::shared_ptr<detail::TweenStore> store_;
    double lastRealTime_;
};

}  // namespace orc
