/*
 * Implements the tween and sequence handles as thin views of records owned by a TweenStore. Calls
 * go through With, or Sequence::Add for placing tweens, which lock the weak store pointer and look
 * the record up by slot and generation; if either step fails, nothing happens. Setters write
 * straight into the record, while killing and timeline building are handed to the store.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/tween/TweenStore.h"

namespace orc {

// The locked pointer keeps the store alive until `use` returns, even if a callback run by it
// destroys the manager. The template body is in this file, so code elsewhere cannot instantiate
// it.
template <typename Fn>
void Tween::With(Fn&& use) const {
    if (auto store = store_.lock()) {
        if (detail::TweenRecord* r = store->Find(slot_, generation_))
            use(*store, *r);
    }
}

template <typename R, typename Fn>
R Tween::Read(R fallback, Fn&& read) const {
    R out = fallback;
    With([&](detail::TweenStore&, detail::TweenRecord& r) { out = read(r); });
    return out;
}

bool Tween::IsActive() const {
    return Read(false, [](const detail::TweenRecord&) { return true; });
}

bool Tween::IsPlaying() const {
    // Also true while the delay is still running, since just the pause flag is tested.
    return Read(false, [](const detail::TweenRecord& r) { return !r.paused; });
}

bool Tween::HasStarted() const {
    return Read(false, [](const detail::TweenRecord& r) { return r.started; });
}

bool Tween::IsSequence() const {
    return Read(false, [](const detail::TweenRecord& r) { return r.isSequence; });
}

std::int64_t Tween::CompletedLoops() const {
    // The type is spelled out because a plain 0 would deduce int and narrow the count.
    return Read<std::int64_t>(0, [](const detail::TweenRecord& r) { return r.loopIndex; });
}

float Tween::Duration() const {
    return Read(0.0f, [](const detail::TweenRecord& r) { return static_cast<float>(r.duration); });
}

Tween& Tween::SetEase(Ease ease) {
    With([&](detail::TweenStore&, detail::TweenRecord& r) { r.ease = ease; });
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    With([&](detail::TweenStore&, detail::TweenRecord& r) {
        if (r.started || r.nested) {
            Log::Warning("A tween's delay can only be set before it starts and before it joins a sequence");
            return;
        }
        r.delay = std::max(0.0f, seconds);
        // The countdown is reset together with the delay, so a second call replaces the first
        // instead of adding to it.
        r.delayLeft = r.delay;
    });
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    With([&](detail::TweenStore&, detail::TweenRecord& r) {
        if (r.started || r.nested) {
            Log::Warning("A tween's loops can only be set before it starts and before it joins a sequence");
            return;
        }
        // Any negative count means endless, and 0 is raised to 1: -5 becomes kInfiniteLoops, 0
        // becomes 1, 3 stays 3.
        r.loops = loops < 0 ? kInfiniteLoops : std::max(1, loops);
        r.loopType = type;
    });
    return *this;
}

Tween& Tween::SetUpdate(bool realtime) {
    With([&](detail::TweenStore&, detail::TweenRecord& r) { r.realtime = realtime; });
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    With([&](detail::TweenStore&, detail::TweenRecord& r) {
        // Passing null clears the target. The three fields describe one target and have to change
        // together.
        r.hasTarget = target != nullptr;
        r.target = target;
        r.targetKey = target;
    });
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    With([&](detail::TweenStore&, detail::TweenRecord& r) {
        // Once the tween has started the callback is dropped without a warning.
        if (!r.started)
            r.onStart = std::move(callback);
    });
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    // There is one completion callback per tween, so a later call replaces it. On a DelayedCall
    // tween this replaces the delayed callback itself.
    With([&](detail::TweenStore&, detail::TweenRecord& r) { r.onComplete = std::move(callback); });
    return *this;
}

void Tween::Pause() {
    With([](detail::TweenStore&, detail::TweenRecord& r) { r.paused = true; });
}

void Tween::Play() {
    With([](detail::TweenStore&, detail::TweenRecord& r) { r.paused = false; });
}

void Tween::Kill(bool complete) {
    With([&](detail::TweenStore& store, detail::TweenRecord& r) { store.Kill(r, complete); });
}

// Places a tween on the timeline. A negative time is a marker rather than a position: it means the
// start of the tween placed last when joining, otherwise the current end. After appending a 2
// second tween to an empty sequence, a join lands at 0 and another append at 2.
void Sequence::Add(float atSeconds, bool join, const Tween& tween) {
    auto store = store_.lock();
    if (!store)
        return;
    detail::TweenRecord* seq = store->Find(slot_, generation_);
    if (seq == nullptr)
        return;
    detail::TweenRecord* child = nullptr;
    // Slot and generation have meaning only within their own store; a handle from another manager
    // could match an unrelated record by chance.
    if (tween.store_.lock() == store)
        child = store->Find(tween.slot_, tween.generation_);
    if (child == nullptr) {
        Log::Warning("Only a live tween of the same manager can be added to a sequence");
        return;
    }
    double at = atSeconds;
    if (atSeconds < 0)
        at = join ? seq->lastInsertAt : seq->duration;
    store->Insert(*seq, at, *child);
}

Sequence& Sequence::Append(Tween tween) {
    Add(-1, false, tween);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    Add(-1, true, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    // Clamping keeps a negative time from being taken for the append marker in Add.
    Add(std::max(0.0f, atSeconds), false, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    With([&](detail::TweenStore& store, detail::TweenRecord& r) { store.AppendInterval(r, seconds); });
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    With([&](detail::TweenStore& store, detail::TweenRecord& r) {
        store.InsertCallback(r, std::max(0.0f, atSeconds), std::move(callback));
    });
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    With([&](detail::TweenStore& store, detail::TweenRecord& r) {
        // The time is fixed at the present end of the timeline; tweens appended later do not push
        // the callback back.
        store.InsertCallback(r, r.duration, std::move(callback));
    });
    return *this;
}

}  // namespace orc
