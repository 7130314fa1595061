/*
 * Creates tweens for a World and advances them once per frame. The factory methods wrap their
 * target value in a plug and pass it to Make, which fills a new record in the shared store and
 * returns a handle to it. OnUpdate measures the real time passed and gives the store both clocks,
 * from which it moves the tweens. The manager owns the store, while handles refer to it weakly.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/tween/TransformPlug.h"
#include "engine/tween/TweenStore.h"

namespace orc {

using Channel = TransformPlug::Channel;

// The real-time clock starts from the present moment. A manager made 90 seconds after startup
// would otherwise hand its first update a step of 90 seconds.
TweenManager::TweenManager(World& world)
    : world_(world),
      store_(std::make_shared<detail::TweenStore>(Ease::OutQuad)),
      lastRealTime_(world.time().realtimeSinceStartup) {}

// Releasing store_ is what turns outstanding handles inert, unless an update in progress still
// holds the store.
TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
    World* world = World::Current();
    return world != nullptr ? &world->System<TweenManager>() : nullptr;
}

// The frame number is stored with the record so that the store can hold the tween back until the
// next frame. Without a target the tween is not tied to any object's lifetime and KillAll cannot
// find it.
Tween TweenManager::Make(std::unique_ptr<TweenPlug> plug, float duration, const Object* target) {
    detail::TweenRecord& r = store_->Create(world_.time().frameCount, false);
    r.plug = std::move(plug);
    r.duration = std::max(0.0f, duration);
    Tween tween(store_, r.slot, r.generation);
    if (target != nullptr)
        tween.SetTarget(target);
    return tween;
}

Tween TweenManager::Move(GameObject& object, Vec3 to, float duration) {
    return Make(std::make_unique<TransformPlug>(object, Channel::Position, to), duration, &object);
}

Tween TweenManager::LocalMove(GameObject& object, Vec3 to, float duration) {
    return Make(std::make_unique<TransformPlug>(object, Channel::LocalPosition, to), duration, &object);
}

Tween TweenManager::LocalMoveX(GameObject& object, float to, float duration) {
    // The zeros are placeholders: the LocalX channel reads just the x component of the target.
    return Make(std::make_unique<TransformPlug>(object, Channel::LocalX, Vec3{to, 0, 0}), duration, &object);
}

Tween TweenManager::LocalMoveY(GameObject& object, float to, float duration) {
    return Make(std::make_unique<TransformPlug>(object, Channel::LocalY, Vec3{0, to, 0}), duration, &object);
}

Tween TweenManager::LocalMoveZ(GameObject& object, float to, float duration) {
    return Make(std::make_unique<TransformPlug>(object, Channel::LocalZ, Vec3{0, 0, to}), duration, &object);
}

Tween TweenManager::Scale(GameObject& object, Vec3 to, float duration) {
    return Make(std::make_unique<TransformPlug>(object, Channel::LocalScale, to), duration, &object);
}

Tween TweenManager::Scale(GameObject& object, float uniform, float duration) {
    return Scale(object, Vec3{uniform, uniform, uniform}, duration);
}

Tween TweenManager::Rotate(GameObject& object, Vec3 eulerDegrees, float duration) {
    // The angles become an orientation, so the number of turns is lost: from 0, a target of 270
    // degrees about one axis turns 90 degrees the other way, and 360 shows no turn.
    return Rotate(object, Quat::Euler(eulerDegrees), duration);
}

Tween TweenManager::Rotate(GameObject& object, Quat to, float duration) {
    return Make(std::make_unique<TransformPlug>(object, Channel::Rotation, to), duration, &object);
}

Tween TweenManager::LocalRotate(GameObject& object, Vec3 eulerDegrees, float duration) {
    return LocalRotate(object, Quat::Euler(eulerDegrees), duration);
}

Tween TweenManager::LocalRotate(GameObject& object, Quat to, float duration) {
    return Make(std::make_unique<TransformPlug>(object, Channel::LocalRotation, to), duration, &object);
}

Tween TweenManager::DelayedCall(float delay, TweenCallback callback) {
    // With no plug and no duration, nothing is driven and the tween ends as soon as its delay is
    // over. It has no target, so give it one if the callback depends on an object that may be
    // destroyed.
    Tween tween = Make(nullptr, 0, nullptr);
    tween.SetDelay(delay).SetEase(Ease::Linear).OnComplete(std::move(callback));
    return tween;
}

Sequence TweenManager::CreateSequence() {
    detail::TweenRecord& r = store_->Create(world_.time().frameCount, true);
    return Sequence(store_, r.slot, r.generation);
}

void TweenManager::Kill(const Tween& tween, bool complete) {
    // Tween::Kill is not const, so a copy is used; it names the same record, and the caller's
    // handle becomes inert too.
    Tween copy = tween;
    copy.Kill(complete);
}

int TweenManager::KillAll(const Object& target, bool complete) {
    return store_->KillAll(target, complete);
}

void TweenManager::KillEverything() {
    store_->KillEverything();
}

bool TweenManager::IsTweening(const Object& target) const {
    return store_->IsTweening(target);
}

std::size_t TweenManager::ActiveCount() const {
    return store_->ActiveCount();
}

void TweenManager::SetDefaultEase(Ease ease) {
    store_->SetDefaultEase(ease);
}

Ease TweenManager::DefaultEase() const {
    return store_->DefaultEase();
}

void TweenManager::OnUpdate() {
    const TimeState& time = world_.time();
    // The real-time clock is the same one real-time routine waits use, so a real-time fade and
    // a real-time wait of equal length end together.
    const double realSeconds = std::max(0.0, time.realtimeSinceStartup - lastRealTime_);
    // Saved before the store runs, because a callback may destroy this manager; no member may be
    // touched after Update.
    lastRealTime_ = time.realtimeSinceStartup;
    // Keep the store alive even if a callback tears the world's systems down.
    std::shared_ptr<detail::TweenStore> store = store_;
    // Both steps are passed since each tween picks its own clock: with the game clock stopped,
    // deltaTime is 0 while realSeconds still advances the real-time tweens.
    store->Update(time.deltaTime, realSeconds, time.frameCount);
}

}  // namespace orc
