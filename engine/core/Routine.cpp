/*
 * Runs coroutines as tasks, each filed under the wait it last suspended on. Start resumes a new
 * task at once through RunTask, which publishes it as the thread's current task. The awaitables
 * write their wait and the handle to resume into that task, and File then queues it. The frame and
 * fixed-step passes collect due ids, and RunDue resumes them. Queues hold ids rather than
 * pointers, so the entry of a stopped task is simply not found when it comes up.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace orc {

namespace detail {

struct RoutineTask {
    std::uint64_t id = 0;
    Ref<Component> owner;
    // Key into byOwner_, kept beside the Ref because that reads as null once the component is
    // destroyed, while Retire still has to find the owner's list.
    const Component* ownerKey = nullptr;
    Routine::Handle root;
    // The innermost suspended routine, which is the one to resume; it differs from root while one
    // routine awaits another.
    std::coroutine_handle<> current;
    RoutineWait wait;
    std::uint64_t serial = 0;  // bumped each time the task is filed; older heap entries are stale
    bool stopped = false;
    bool running = false;
    World* world = nullptr;

    ~RoutineTask() {
        if (root)
            root.destroy();
    }
};

namespace {
thread_local RoutineTask* g_currentTask = nullptr;
// Clock values are compared with a little slack so that sums of frame times such as
// 60 x (1/60) still reach a one-second wait in the frame a player would expect.
constexpr double kClockSlack = 1e-7;
}  // namespace

RoutineTask* CurrentTask() {
    return g_currentTask;
}

void SetWait(RoutineWait wait) {
    if (g_currentTask != nullptr) {
        g_currentTask->wait = std::move(wait);
    }
}

double GameClock() {
    return World::Current() ? World::Current()->time().time : 0.0;
}
double RealClock() {
    return World::Current() ? World::Current()->time().realtimeSinceStartup : 0.0;
}
std::int64_t FrameCount() {
    return World::Current() ? World::Current()->time().frameCount : 0;
}
std::int64_t FixedStepCount() {
    return World::Current() ? World::Current()->time().fixedStepCount : 0;
}

}  // namespace detail

// A nested routine that ends passes control straight to the one awaiting it. Moving current back
// up matters when that one next suspends on a foreign awaitable, which records no handle itself. A
// root has no continuation, so the no-op handle returns control to RunTask.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto next = h.promise().continuation) {
        if (auto* task = detail::CurrentTask())
            task->current = next;
        return next;
    }
    return std::noop_coroutine();
}

// The returned handle is resumed in place of the awaiting routine, so the nested one runs up to
// its first wait within the same pass.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    if (auto* task = detail::CurrentTask())
        task->current = handle_;
    return handle_;
}

namespace {
void RecordWait(std::coroutine_handle<> h, RoutineWait wait) {
    if (auto* task = detail::CurrentTask()) {
        task->current = h;
        task->wait = std::move(wait);
    }
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    // The deadline is absolute: 2.5 seconds asked for at clock 10.0 gives 12.5. The frame count
    // goes along so that TakeDue can hold back a wait made in the current frame.
    RecordWait(h, {RoutineWait::Kind::GameSeconds, detail::GameClock() + seconds, detail::FrameCount(), {}});
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    RecordWait(h, {RoutineWait::Kind::RealSeconds, detail::RealClock() + seconds, detail::FrameCount(), {}});
}

void WaitForNextFrame::await_suspend(std::coroutine_handle<> h) const {
    RecordWait(h, {RoutineWait::Kind::NextFrame, 0, detail::FrameCount(), {}});
}

void WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const {
    // Here the frame field carries the fixed-step count, the counter ResumeFixedWaits compares it
    // with.
    RecordWait(h, {RoutineWait::Kind::FixedStep, 0, detail::FixedStepCount(), {}});
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    RecordWait(h, {RoutineWait::Kind::Until, 0, detail::FrameCount(), condition});
}

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {}

RoutineScheduler::~RoutineScheduler() = default;

// A task stopped during its own run stays in tasks_ until it suspends, but already counts as
// absent here.
detail::RoutineTask* RoutineScheduler::Find(std::uint64_t id) const {
    auto it = tasks_.find(id);
    return it == tasks_.end() || it->second->stopped ? nullptr : it->second.get();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) {
        return {};
    }
    if (owner.IsDestroyRequested() || !owner.gameObject().ActiveInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner.gameObject().Name() +
                     "' is inactive!");
        return {};
    }
    auto task = std::make_unique<detail::RoutineTask>();
    task->id = ++nextId_;
    task->owner = &owner;
    task->ownerKey = &owner;
    // From here the task owns the frame; on the refusals above, the routine parameter still owned
    // it and destroys it.
    task->root = routine.Release();
    task->current = task->root;
    task->world = &world_;
    detail::RoutineTask& ref = *task;
    tasks_.emplace(ref.id, std::move(task));
    byOwner_[&owner].push_back(ref.id);
    // Copied before the run, because a routine that ends or is stopped at once takes its task with
    // it and leaves ref dangling.
    const RoutineHandle handle{ref.id};
    RunTask(ref);
    return handle;
}

void RoutineScheduler::RunTask(detail::RoutineTask& task) {
    // A running routine may start another, so runs nest and the outer task must become current
    // again afterwards.
    detail::RoutineTask* previous = detail::g_currentTask;
    detail::g_currentTask = &task;
    // Cleared so that File sees None if the routine suspends without recording a wait; a leftover
    // wait would file it wrongly.
    task.wait = {};
    task.running = true;
    task.current.resume();
    task.running = false;
    detail::g_currentTask = previous;
    if (task.stopped) {
        // Stopped while it ran (by itself or by code it called): its frame can go now.
        --retiredRunning_;
        Erase(task.id);
        return;
    }
    if (task.root.done()) {
        // An error in a nested routine is rethrown into the one awaiting it, so only what no
        // routine caught arrives here.
        if (auto error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("A routine ended with an error: ") + e.what());
            } catch (...) {
                Log::Error("A routine ended with an unknown error");
            }
        }
        Retire(task);
        return;
    }
    File(task);
}

void RoutineScheduler::Erase(std::uint64_t id) {
    // Take the task out first: destroying its frame runs destructors that may stop others.
    auto node = tasks_.extract(id);
}

void RoutineScheduler::File(detail::RoutineTask& task) {
    ++task.serial;
    switch (task.wait.kind) {
        case RoutineWait::Kind::GameSeconds:
            gameTimed_.push({task.wait.until, task.id, task.serial});
            break;
        case RoutineWait::Kind::RealSeconds:
            realTimed_.push({task.wait.until, task.id, task.serial});
            break;
        case RoutineWait::Kind::FixedStep:
            perFixed_.push_back(task.id);
            break;
        case RoutineWait::Kind::None:
            // Suspended on something that is not one of our waits: treat it as one frame.
            task.wait.kind = RoutineWait::Kind::NextFrame;
            task.wait.frame = world_.time().frameCount;
            perFrame_.push_back(task.id);
            break;
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::Until:
            perFrame_.push_back(task.id);
            break;
    }
}

// Takes the task off its owner's list at once, but destroys the frame only when it is not
// executing, since destroying a coroutine that is not suspended is undefined. Queue entries stay
// behind and are dropped when Find returns null.
void RoutineScheduler::Retire(detail::RoutineTask& task) {
    if (task.stopped)
        return;
    task.stopped = true;
    if (auto it = byOwner_.find(task.ownerKey); it != byOwner_.end()) {
        std::erase(it->second, task.id);
        if (it->second.empty())
            byOwner_.erase(it);
    }
    if (task.running) {
        ++retiredRunning_;  // RunTask erases it once it has suspended
    } else {
        Erase(task.id);
    }
}

bool RoutineScheduler::OwnerCanRun(const detail::RoutineTask& task) const {
    const Component* owner = task.owner.Get();
    return owner != nullptr && !owner->IsDestroyRequested() && owner->gameObject().ActiveInHierarchy();
}

void RoutineScheduler::TakeDue(TimedHeap& heap, double clock, std::vector<std::uint64_t>& due) {
    std::vector<TimedEntry> notYet;  // due by the clock but asked for in this very frame
    const std::int64_t frame = world_.time().frameCount;
    while (!heap.empty() && heap.top().until <= clock + detail::kClockSlack) {
        const TimedEntry e = heap.top();
        heap.pop();
        const detail::RoutineTask* task = Find(e.id);
        if (task == nullptr || task->serial != e.serial || task->running)
            continue;
        // WaitForSeconds(0) made in frame 8 at clock 3.0 is due by the clock at once, but 8 > 8
        // fails, so it goes back and runs in frame 9.
        if (frame > task->wait.frame) {
            due.push_back(e.id);
        } else {
            notYet.push_back(e);
        }
    }
    // Put back only after the loop; pushed inside it, such an entry would be on top again and the
    // loop would not end.
    for (const auto& e : notYet)
        heap.push(e);
}

void RoutineScheduler::RunDue(std::vector<std::uint64_t>& due) {
    // Ids grow with each start, so sorting merges the heaps and the list into start order.
    std::sort(due.begin(), due.end());
    for (std::uint64_t id : due) {
        // Looked up again because a routine resumed earlier in this pass may have stopped this
        // one.
        detail::RoutineTask* task = Find(id);
        if (task == nullptr || task->running)
            continue;
        // An inactive owner ends the routine rather than pausing it; activating the object again
        // does not bring it back.
        if (!OwnerCanRun(*task)) {
            Retire(*task);
            continue;
        }
        RunTask(*task);
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    const TimeState& t = world_.time();
    std::vector<std::uint64_t> due;
    TakeDue(gameTimed_, t.time, due);
    TakeDue(realTimed_, t.realtimeSinceStartup, due);
    std::vector<std::uint64_t> waiting;
    // Swapped out first, so routines filed by a predicate go to the new list and do not disturb
    // this loop.
    waiting.swap(perFrame_);
    for (std::uint64_t id : waiting) {
        detail::RoutineTask* task = Find(id);
        if (task == nullptr)
            continue;
        const RoutineWait& w = task->wait;
        // The frame test comes first, so a predicate is not called in the frame that asked for it;
        // an empty one counts as true. Predicates are tested before RunDue, so a condition made
        // true by a routine of this pass is noticed in the next.
        const bool ready =
            t.frameCount > w.frame && (w.kind != RoutineWait::Kind::Until || !w.predicate || w.predicate());
        if (ready) {
            due.push_back(id);
        } else {
            perFrame_.push_back(id);
        }
    }
    RunDue(due);
}

void RoutineScheduler::ResumeFixedWaits() {
    std::vector<std::uint64_t> due;
    std::vector<std::uint64_t> waiting;
    waiting.swap(perFixed_);
    for (std::uint64_t id : waiting) {
        detail::RoutineTask* task = Find(id);
        if (task == nullptr)
            continue;
        if (world_.time().fixedStepCount > task->wait.frame) {
            due.push_back(id);
        } else {
            perFixed_.push_back(id);
        }
    }
    RunDue(due);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (detail::RoutineTask* task = Find(handle.id))
        Retire(*task);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    auto it = byOwner_.find(&owner);
    if (it == byOwner_.end())
        return;
    // A copy, because Retire removes ids from the original and erases the map entry with the last
    // one.
    const std::vector<std::uint64_t> ids = it->second;
    for (std::uint64_t id : ids) {
        if (detail::RoutineTask* task = Find(id))
            Retire(*task);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return Find(handle.id) != nullptr;
}

std::size_t RoutineScheduler::RunningCount() const {
    // Tasks stopped in mid-run are still in the map until they suspend, so they are subtracted.
    return tasks_.size() - retiredRunning_;
}

}  // namespace orc
