#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace orc {

namespace detail {
class TweenStore;
struct TweenRecord;
}  // namespace detail

// A handle to one running tween, made by TweenManager. Handles are cheap values; copies name
// the same tween. Once the tween finished or was killed (or its manager went away) every
// handle to it is inert: queries answer false or 0 and commands do nothing, even if the slot
// is reused by a later tween.
//
// Setters return the handle so they chain: tweens.Move(obj, to, 1).SetEase(Ease::OutBack).SetDelay(0.5f).
// A tween reads its start value when it starts (after its delay), in the first frame after
// the one it was made in, so it can be set up fully before it moves anything.
class Tween {
public:
    Tween() = default;

    // Still running (waiting out its delay, playing or paused).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Its delay is over and it has read its start value.
    bool HasStarted() const;
    bool IsSequence() const;
    // Loops finished so far.
    std::int64_t CompletedLoops() const;
    // Seconds of one loop, without the delay.
    float Duration() const;

    // The ease of a single tween (default: the manager's, OutQuad unless changed); a sequence's
    // ease shapes its whole timeline (default Linear).
    Tween& SetEase(Ease ease);
    // Seconds before the tween starts; only before it has started.
    Tween& SetDelay(float seconds);
    // Loop count (kInfiniteLoops for endless) and how each new loop begins; only before it has started
    // and not for a part of a sequence.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // true: runs on the real-time clock, also while the game clock is stopped.
    // false (default): runs on the game clock and follows its time scale.
    Tween& SetUpdate(bool realtime);
    // The object the tween works on. When that object is destroyed the tween stops silently:
    // no further values, no completion callback. KillAll(target) finds the tween through it.
    Tween& SetTarget(const Object* target);
    // Runs once when the tween starts, after its delay and before it reads its start value.
    Tween& OnStart(TweenCallback callback);
    // Runs once when the tween reaches its end (never for an endless tween, unless completed
    // with Kill(true)). The tween is already inactive when it runs.
    Tween& OnComplete(TweenCallback callback);

    void Pause();
    void Play();
    // Stops the tween. With `complete`, first sets its end values (for an endless tween, the
    // end of its current loop) and, for a sequence, fires every callback still ahead of it
    // once; OnStart (if not yet run) and OnComplete then run. Killing a part of a sequence
    // only drops that part.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool operator==(const Tween& other) const {
        return slot_ == other.slot_ && generation_ == other.generation_ &&
               !store_.owner_before(other.store_) && !other.store_.owner_before(store_);
    }

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(std::weak_ptr<detail::TweenStore> store, std::uint32_t slot, std::uint32_t generation)
        : store_(std::move(store)), slot_(slot), generation_(generation) {}

    // Calls `use` with the live record, keeping the store alive meanwhile.
    template <typename Fn>
    void With(Fn&& use) const;
    template <typename R, typename Fn>
    R Read(R fallback, Fn&& read) const;

    std::weak_ptr<detail::TweenStore> store_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks played as one tween. Build it before it starts (in the
// frame it was made): Append places a tween after everything so far, Join runs one alongside
// the tween placed last, Insert puts one at a time of its own. A tween added to a sequence is
// driven by it from then on: its own delay shifts it within the sequence, its loops play
// there (endless loops count as one) and its clock setting is the sequence's. Sequences cannot
// be nested.
class Sequence : public Tween {
public:
    Sequence() = default;

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    // Callbacks fire when the timeline passes their time (also at 0 and at the very end).
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);
    Sequence& AppendCallback(TweenCallback callback);

    Sequence& SetEase(Ease ease) { return Chain(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Chain(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Chain(Tween::SetLoops(loops, type));
    }
    Sequence& SetUpdate(bool realtime) { return Chain(Tween::SetUpdate(realtime)); }
    Sequence& SetTarget(const Object* target) { return Chain(Tween::SetTarget(target)); }
    Sequence& OnStart(TweenCallback callback) { return Chain(Tween::OnStart(std::move(callback))); }
    Sequence& OnComplete(TweenCallback callback) { return Chain(Tween::OnComplete(std::move(callback))); }

private:
    friend class TweenManager;
    Sequence(std::weak_ptr<detail::TweenStore> store, std::uint32_t slot, std::uint32_t generation)
        : Tween(std::move(store), slot, generation) {}
    Sequence& Chain(Tween&) { return *this; }
    void Add(float atSeconds, bool join, const Tween& tween);
};

}  // namespace orc
