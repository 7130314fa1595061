#include "engine/tween/TweenStore.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace orc::detail {
namespace {

int FiniteLoops(const TweenRecord& r) {
    return r.loops == kInfiniteLoops ? 1 : std::max(1, r.loops);
}

// Fraction of one loop, mirrored on the backward loops of a yo-yo. A loop that takes no time
// is always at its end.
double LoopFraction(const TweenRecord& r, std::int64_t loopIndex, double position) {
    double t = r.duration > 0 ? position / r.duration : 1.0;
    if (r.loopType == LoopType::Yoyo && (loopIndex % 2) == 1)
        t = 1.0 - t;
    return std::clamp(t, 0.0, 1.0);
}

// Runs a callback from a copy, so the callback may kill or rebuild what owns it.
void Fire(const TweenCallback& callback) {
    if (callback) {
        TweenCallback copy = callback;
        copy();
    }
}

}  // namespace

TweenRecord& TweenStore::Create(std::int64_t frame, bool sequence) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(records_.size());
        records_.push_back(std::make_unique<TweenRecord>());
        records_.back()->slot = slot;
    }
    TweenRecord& r = *records_[slot];
    r.inUse = true;
    r.createdFrame = frame;
    r.isSequence = sequence;
    // Sequences run at an even pace unless asked otherwise; their parts carry their own curves.
    r.ease = sequence ? Ease::Linear : defaultEase_;
    active_.push_back(slot);
    return r;
}

TweenRecord* TweenStore::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= records_.size())
        return nullptr;
    TweenRecord& r = *records_[slot];
    return r.inUse && !r.killed && r.generation == generation ? &r : nullptr;
}

bool TweenStore::TargetAlive(const TweenRecord& r) {
    if (!r.hasTarget)
        return true;
    const Object* target = r.target.Get();
    return target != nullptr && !target->IsDestroyRequested();
}

void TweenStore::Update(double gameSeconds, double realSeconds, std::int64_t frame) {
    // Tweens made during this pass (by callbacks) are not in `count` and wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = *records_[active_[i]];
        // A tween made during this frame starts counting from the next one, so its duration is
        // measured from the moment it was made.
        if (r.killed || r.nested || r.paused || r.createdFrame == frame)
            continue;
        Advance(r, r.realtime ? realSeconds : gameSeconds);
    }
    Compact();
}

void TweenStore::Advance(TweenRecord& r, double seconds) {
    if (!TargetAlive(r)) {
        MarkKilled(r);
        return;
    }
    if (!r.started) {
        r.delayLeft -= seconds;
        if (r.delayLeft > 0)
            return;
        seconds = -r.delayLeft;
        r.delayLeft = 0;
        if (!Begin(r))
            return;
    }
    if (r.isSequence) {
        AdvanceSequence(r, seconds);
    } else {
        AdvanceValue(r, seconds);
    }
}

bool TweenStore::Begin(TweenRecord& r) {
    r.started = true;
    // OnStart runs before the start values are read, so it may put the target where the
    // tween should begin.
    if (r.onStart) {
        TweenCallback onStart = std::move(r.onStart);
        r.onStart = nullptr;
        onStart();
    }
    if (r.killed)
        return false;
    if (!TargetAlive(r)) {
        MarkKilled(r);
        return false;
    }
    if (r.isSequence) {
        std::stable_sort(r.entries.begin(), r.entries.end(),
                         [](const SequenceEntry& a, const SequenceEntry& b) { return a.at < b.at; });
        r.reached = -1;
    } else if (r.plug) {
        r.plug->Capture();
    }
    return true;
}

void TweenStore::ApplyValue(TweenRecord& r, std::int64_t loopIndex, double position) {
    if (r.plug)
        r.plug->Apply(EaseValue(r.ease, static_cast<float>(LoopFraction(r, loopIndex, position))));
}

void TweenStore::ApplyStart(TweenRecord& r) {
    if (r.plug)
        r.plug->Apply(EaseValue(r.ease, 0.0f));
}

void TweenStore::AdvanceValue(TweenRecord& r, double seconds) {
    const bool infinite = r.loops == kInfiniteLoops;
    const double d = r.duration;
    if (d <= 0) {
        if (!infinite)
            r.loopIndex = FiniteLoops(r) - 1;
        ApplyValue(r, r.loopIndex, 0);
        if (!infinite)
            Finish(r);
        return;
    }
    r.position += seconds;
    if (r.position >= d) {
        const double wraps = std::floor(r.position / d);
        r.loopIndex += static_cast<std::int64_t>(wraps);
        r.position = std::clamp(r.position - wraps * d, 0.0, d);
        if (!infinite && r.loopIndex >= FiniteLoops(r)) {
            r.loopIndex = FiniteLoops(r) - 1;
            r.position = d;
            ApplyValue(r, r.loopIndex, d);
            Finish(r);
            return;
        }
    }
    ApplyValue(r, r.loopIndex, r.position);
}

double TweenStore::TimelinePosition(const TweenRecord& seq, std::int64_t loopIndex, double position) const {
    // An even-paced timeline stays in double precision, so parts and callbacks land exactly
    // on their times.
    if (seq.ease == Ease::Linear)
        return LoopFraction(seq, loopIndex, position) * seq.duration;
    const float eased = EaseValue(seq.ease, static_cast<float>(LoopFraction(seq, loopIndex, position)));
    return std::clamp(static_cast<double>(eased), 0.0, 1.0) * seq.duration;
}

void TweenStore::AdvanceSequence(TweenRecord& r, double seconds) {
    const bool infinite = r.loops == kInfiniteLoops;
    const double d = r.duration;
    if (d <= 0) {
        // Nothing takes time: every callback and part happens at once.
        PassTo(r, 0);
        if (!r.killed && !infinite)
            Finish(r);
        return;
    }
    double remaining = seconds;
    while (true) {
        const double raw = r.position + remaining;
        if (raw < d) {
            r.position = raw;
            PassTo(r, TimelinePosition(r, r.loopIndex, raw));
            if (!r.killed && !TargetAlive(r))
                MarkKilled(r);
            return;
        }
        remaining = raw - d;
        r.position = d;
        PassTo(r, TimelinePosition(r, r.loopIndex, d));
        if (r.killed)
            return;
        if (!TargetAlive(r)) {
            MarkKilled(r);
            return;
        }
        if (!infinite && r.loopIndex + 1 >= FiniteLoops(r)) {
            Finish(r);
            return;
        }
        ++r.loopIndex;
        r.position = 0;
        if (r.loopType == LoopType::Restart) {
            Rewind(r);
            r.reached = -1;
        }
    }
}

void TweenStore::PassTo(TweenRecord& seq, double to) {
    const double from = seq.reached;
    seq.reached = to;
    Pass(seq, from, to);
}

// Moves the timeline from `from` to `to`: callbacks in between fire once, in timeline order
// (backwards when the timeline runs backwards, as on the way back of a yo-yo), and every
// part the move touches is set to its value at `to`.
void TweenStore::Pass(TweenRecord& seq, double from, double to) {
    const std::size_t n = seq.entries.size();
    if (to > from) {
        for (std::size_t i = 0; i < n && !seq.killed; ++i) {
            const SequenceEntry& e = seq.entries[i];
            if (e.child == kNoSlot) {
                if (from < e.at && e.at <= to)
                    Fire(e.callback);
            } else if (to >= e.at && from < e.at + e.span) {
                EvaluateChild(*records_[e.child], to - e.at, true);
            }
        }
    } else if (to < from) {
        for (std::size_t i = n; i-- > 0 && !seq.killed;) {
            const SequenceEntry& e = seq.entries[i];
            if (e.child == kNoSlot) {
                if (to <= e.at && e.at < from)
                    Fire(e.callback);
            } else if (from > e.at && to < e.at + e.span) {
                EvaluateChild(*records_[e.child], to - e.at, false);
            }
        }
    }
}

void TweenStore::EvaluateChild(TweenRecord& c, double local, bool forward) {
    if (c.killed)
        return;
    if (!TargetAlive(c)) {
        // A part whose object died drops out quietly; the rest of the sequence goes on.
        MarkKilled(c);
        return;
    }
    if (!c.started) {
        if (!forward || local < c.delay)
            return;
        if (!Begin(c))
            return;
    }
    const int loops = FiniteLoops(c);
    const double active = c.duration * loops;
    if (local < c.delay) {
        ApplyStart(c);
    } else if (c.duration <= 0) {
        ApplyValue(c, loops - 1, 0);
    } else {
        const double p = std::min(local - c.delay, active);
        const auto loop =
            std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(p / c.duration)), loops - 1);
        ApplyValue(c, loop, p - static_cast<double>(loop) * c.duration);
    }
    const double end = c.delay + active;
    const bool reachedEnd = forward && local >= end && c.reached < end;
    c.reached = local;
    if (reachedEnd)
        Fire(c.onComplete);
}

void TweenStore::Rewind(TweenRecord& seq) {
    // Latest parts first, so a chain of moves on one object ends at the first one's start.
    for (std::size_t i = seq.entries.size(); i-- > 0;) {
        const SequenceEntry& e = seq.entries[i];
        if (e.child == kNoSlot)
            continue;
        TweenRecord& c = *records_[e.child];
        if (c.killed)
            continue;
        if (c.started && TargetAlive(c))
            ApplyStart(c);
        c.reached = -1;
    }
}

void TweenStore::GoToEnd(TweenRecord& r) {
    const bool infinite = r.loops == kInfiniteLoops;
    // An endless tween ends where its current loop ends.
    const std::int64_t last = infinite ? r.loopIndex : FiniteLoops(r) - 1;
    r.loopIndex = last;
    r.position = r.duration;
    if (r.isSequence) {
        PassTo(r, r.duration > 0 ? TimelinePosition(r, last, r.duration) : 0);
    } else {
        ApplyValue(r, last, r.duration);
    }
}

void TweenStore::Finish(TweenRecord& r) {
    TweenCallback onComplete = std::move(r.onComplete);
    r.onComplete = nullptr;
    MarkKilled(r);
    if (onComplete)
        onComplete();
}

void TweenStore::Kill(TweenRecord& r, bool complete) {
    if (!r.inUse || r.killed)
        return;
    if (r.nested) {
        // A part of a sequence only drops out; the sequence owns its slot.
        r.killed = true;
        return;
    }
    if (!complete || !TargetAlive(r)) {
        MarkKilled(r);
        return;
    }
    if (!r.started) {
        r.delayLeft = 0;
        if (!Begin(r))
            return;
    }
    GoToEnd(r);
    if (r.killed)
        return;
    if (!TargetAlive(r)) {
        MarkKilled(r);
        return;
    }
    Finish(r);
}

int TweenStore::KillAll(const Object& target, bool complete) {
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = *records_[active_[i]];
        if (r.killed || r.nested || !r.hasTarget || r.targetKey != &target || r.target == nullptr)
            continue;
        Kill(r, complete);
        ++killed;
    }
    return killed;
}

void TweenStore::KillEverything() {
    for (std::uint32_t slot : active_) {
        TweenRecord& r = *records_[slot];
        if (!r.killed && !r.nested)
            MarkKilled(r);
    }
}

bool TweenStore::IsTweening(const Object& target) const {
    for (std::uint32_t slot : active_) {
        const TweenRecord& r = *records_[slot];
        if (!r.killed && !r.nested && r.hasTarget && r.targetKey == &target && r.target != nullptr)
            return true;
    }
    return false;
}

std::size_t TweenStore::ActiveCount() const {
    std::size_t n = 0;
    for (std::uint32_t slot : active_) {
        const TweenRecord& r = *records_[slot];
        n += (!r.killed && !r.nested) ? 1 : 0;
    }
    return n;
}

bool TweenStore::CanEditSequence(const TweenRecord& seq) {
    if (!seq.isSequence || seq.killed)
        return false;
    if (seq.started || seq.nested) {
        Log::Warning("A sequence cannot be changed once it has started");
        return false;
    }
    return true;
}

bool TweenStore::Insert(TweenRecord& seq, double at, TweenRecord& child) {
    if (!CanEditSequence(seq))
        return false;
    if (&child == &seq || child.killed || !child.inUse)
        return false;
    if (child.isSequence) {
        Log::Warning("A sequence cannot be placed inside another sequence");
        return false;
    }
    if (child.nested || child.started) {
        Log::Warning("A tween that has started or already belongs to a sequence cannot be added to one");
        return false;
    }
    at = std::max(0.0, at);
    child.nested = true;
    child.reached = -1;
    activeDirty_ = true;
    const double span = child.delay + child.duration * FiniteLoops(child);
    seq.entries.push_back({at, span, child.slot, {}});
    seq.lastInsertAt = at;
    seq.duration = std::max(seq.duration, at + span);
    return true;
}

bool TweenStore::InsertCallback(TweenRecord& seq, double at, TweenCallback callback) {
    if (!CanEditSequence(seq))
        return false;
    at = std::max(0.0, at);
    seq.entries.push_back({at, 0, kNoSlot, std::move(callback)});
    seq.duration = std::max(seq.duration, at);
    return true;
}

bool TweenStore::AppendInterval(TweenRecord& seq, double seconds) {
    if (!CanEditSequence(seq))
        return false;
    seq.duration += std::max(0.0, seconds);
    return true;
}

void TweenStore::MarkKilled(TweenRecord& r) {
    if (r.killed)
        return;
    r.killed = true;
    activeDirty_ = true;
    if (!r.nested)
        doomed_.push_back(r.slot);
    for (const SequenceEntry& e : r.entries) {
        if (e.child != kNoSlot)
            records_[e.child]->killed = true;
    }
}

void TweenStore::Compact() {
    if (!activeDirty_)
        return;
    std::erase_if(active_, [this](std::uint32_t slot) {
        const TweenRecord& r = *records_[slot];
        return r.killed || r.nested;
    });
    // Freeing releases the callbacks; a callback may own the last reference to something that
    // makes more tweens when it goes, so work on a private list.
    std::vector<std::uint32_t> doomed = std::move(doomed_);
    doomed_.clear();
    activeDirty_ = false;
    for (std::uint32_t slot : doomed)
        Free(*records_[slot]);
}

void TweenStore::Free(TweenRecord& r) {
    for (const SequenceEntry& e : r.entries) {
        if (e.child != kNoSlot)
            Free(*records_[e.child]);
    }
    const std::uint32_t slot = r.slot;
    const std::uint32_t generation = r.generation + 1;
    r = TweenRecord{};
    r.slot = slot;
    r.generation = generation;
    free_.push_back(slot);
}

}  // namespace orc::detail
