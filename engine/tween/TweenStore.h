#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlug.h"
#include "engine/tween/TweenTypes.h"

namespace orc::detail {

inline constexpr std::uint32_t kNoSlot = 0xffffffffu;

// One item of a sequence's timeline: a nested tween (child) or a callback.
struct SequenceEntry {
    double at = 0;    // start within one loop of the sequence, seconds
    double span = 0;  // a child's delay + duration × loops; 0 for a callback
    std::uint32_t child = kNoSlot;
    TweenCallback callback;
};

// The state of one tween or sequence. Records live in stable heap slots and are only
// recycled between frames, so callbacks may create and kill tweens freely.
struct TweenRecord {
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool started = false;  // delay is over, OnStart ran, start values were read
    bool paused = false;
    bool realtime = false;
    bool nested = false;  // owned by a sequence, driven by it
    bool isSequence = false;
    bool hasTarget = false;
    std::int64_t createdFrame = 0;
    double duration = 0;  // one loop, without the delay
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    double delayLeft = 0;
    std::int64_t loopIndex = 0;
    double position = 0;  // seconds into the current loop
    // Sequence: the timeline position last passed (-1 before a loop's start).
    // Nested tween: the local time it was last evaluated at (-1 before its first).
    double reached = -1;
    Ref<const Object> target;
    const Object* targetKey = nullptr;
    std::unique_ptr<TweenPlug> plug;
    std::vector<SequenceEntry> entries;
    double lastInsertAt = 0;
    TweenCallback onStart;
    TweenCallback onComplete;
};

// Every tween of one TweenManager, and the rules that advance them.
class TweenStore {
public:
    explicit TweenStore(Ease defaultEase) : defaultEase_(defaultEase) {}

    TweenRecord& Create(std::int64_t frame, bool sequence);
    // The live record of a handle; absent once it was killed or finished.
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation) const;

    void Update(double gameSeconds, double realSeconds, std::int64_t frame);
    void Kill(TweenRecord& record, bool complete);
    int KillAll(const Object& target, bool complete);
    void KillEverything();
    bool IsTweening(const Object& target) const;
    std::size_t ActiveCount() const;

    // Sequence building; false (and a warning) when refused.
    bool Insert(TweenRecord& sequence, double at, TweenRecord& child);
    bool InsertCallback(TweenRecord& sequence, double at, TweenCallback callback);
    bool AppendInterval(TweenRecord& sequence, double seconds);
    static bool CanEditSequence(const TweenRecord& sequence);

    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease DefaultEase() const { return defaultEase_; }

private:
    static bool TargetAlive(const TweenRecord& r);
    void Advance(TweenRecord& r, double seconds);
    bool Begin(TweenRecord& r);
    void AdvanceValue(TweenRecord& r, double seconds);
    void AdvanceSequence(TweenRecord& r, double seconds);
    void ApplyValue(TweenRecord& r, std::int64_t loopIndex, double position);
    void ApplyStart(TweenRecord& r);
    double TimelinePosition(const TweenRecord& seq, std::int64_t loopIndex, double position) const;
    void PassTo(TweenRecord& seq, double to);
    void Pass(TweenRecord& seq, double from, double to);
    void EvaluateChild(TweenRecord& child, double local, bool forward);
    void Rewind(TweenRecord& seq);
    void GoToEnd(TweenRecord& r);
    void Finish(TweenRecord& r);
    void MarkKilled(TweenRecord& r);
    void Compact();
    void Free(TweenRecord& r);

    std::vector<std::unique_ptr<TweenRecord>> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_;  // top-level tweens and sequences, in creation order
    std::vector<std::uint32_t> doomed_;  // killed, freed at the end of the next update
    bool activeDirty_ = false;
    Ease defaultEase_;
};

}  // namespace orc::detail
