#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace orc {

class Component;
class World;

// What a suspended routine waits for before it may run again.
struct RoutineWait {
    enum class Kind { None, GameSeconds, RealSeconds, NextFrame, FixedStep, Until };
    Kind kind = Kind::None;
    double until = 0;        // clock value for the two timed kinds
    std::int64_t frame = 0;  // frame or fixed-step count at which the wait was made
    std::function<bool()> predicate;
};

namespace detail {
struct RoutineTask;
// The task whose frame is being resumed; awaitables write their wait into it.
RoutineTask* CurrentTask();
void SetWait(RoutineWait wait);
double GameClock();
double RealClock();
std::int64_t FrameCount();
std::int64_t FixedStepCount();
}  // namespace detail

// A resumable routine: a C++20 coroutine started on a component with StartCoroutine.
// Inside it, co_await one of the waits below, or another Routine to run it to its end.
// A routine never resumes once its component's object is deactivated or destroyed.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inline; the awaiting routine continues when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() const {
        if (handle_ && handle_.promise().error)
            std::rethrow_exception(handle_.promise().error);
    }

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

// Identifies one started routine so it can be stopped. Null when StartCoroutine refused.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsNull() const { return id == 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Waits on the game clock: stops while the time scale is 0. A wait of 0 or less ends at the
// next frame, never in the frame that asked for it.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Waits on the real-time clock, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine pass.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Resumes right after the next fixed step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass (from the next frame on) in which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

// Runs every started routine; owned by the World. Routines are filed under what they wait
// for (a clock heap, the per-frame list, the fixed-step list) and by owner, so a frame costs
// what is due and stopping an object's routines costs what that object has, not every routine.
// Routines due in the same pass resume in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(World& world);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Owner must be a live component.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // The frame loop's passes.
    void ResumeFrameWaits();
    void ResumeFixedWaits();

private:
    struct TimedEntry {
        double until;
        std::uint64_t id;
        std::uint64_t serial;
        bool operator>(const TimedEntry& o) const {
            return until > o.until || (until == o.until && id > o.id);
        }
    };
    using TimedHeap = std::priority_queue<TimedEntry, std::vector<TimedEntry>, std::greater<TimedEntry>>;

    detail::RoutineTask* Find(std::uint64_t id) const;
    void RunTask(detail::RoutineTask& task);
    void File(detail::RoutineTask& task);
    void Retire(detail::RoutineTask& task);
    void Erase(std::uint64_t id);
    bool OwnerCanRun(const detail::RoutineTask& task) const;
    void TakeDue(TimedHeap& heap, double clock, std::vector<std::uint64_t>& due);
    void RunDue(std::vector<std::uint64_t>& due);

    World& world_;
    std::unordered_map<std::uint64_t, std::unique_ptr<detail::RoutineTask>> tasks_;
    std::unordered_map<const Component*, std::vector<std::uint64_t>> byOwner_;
    TimedHeap gameTimed_, realTimed_;
    std::vector<std::uint64_t> perFrame_, perFixed_;
    std::uint64_t nextId_ = 0;
    std::size_t retiredRunning_ = 0;
};

}  // namespace orc
