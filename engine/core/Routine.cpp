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
    const Component* ownerKey = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    RoutineWait wait;
    bool stopped = false;
    bool running = false;
    World* world = nullptr;

    ~RoutineTask() {
        if (root) root.destroy();
    }
};

namespace {
thread_local RoutineTask* g_currentTask = nullptr;
// Clock values are compared with a little slack so that sums of frame times such as
// 60 x (1/60) still reach a one-second wait in the frame a player would expect.
constexpr double kClockSlack = 1e-7;
}  // namespace

RoutineTask* CurrentTask() { return g_currentTask; }

void SetWait(RoutineWait wait) {
    if (g_currentTask != nullptr) {
        g_currentTask->wait = std::move(wait);
    }
}

double GameClock() { return World::Current() ? World::Current()->time().time : 0.0; }
double RealClock() { return World::Current() ? World::Current()->time().realtimeSinceStartup : 0.0; }
std::int64_t FrameCount() { return World::Current() ? World::Current()->time().frameCount : 0; }
std::int64_t FixedStepCount() { return World::Current() ? World::Current()->time().fixedStepCount : 0; }

}  // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto next = h.promise().continuation) {
        if (auto* task = detail::CurrentTask()) task->current = next;
        return next;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    if (auto* task = detail::CurrentTask()) task->current = handle_;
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
    RecordWait(h, {RoutineWait::Kind::GameSeconds, detail::GameClock() + seconds, detail::FrameCount(), {}});
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    RecordWait(h, {RoutineWait::Kind::RealSeconds, detail::RealClock() + seconds, detail::FrameCount(), {}});
}

void WaitForNextFrame::await_suspend(std::coroutine_handle<> h) const {
    RecordWait(h, {RoutineWait::Kind::NextFrame, 0, detail::FrameCount(), {}});
}

void WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const {
    RecordWait(h, {RoutineWait::Kind::FixedStep, 0, detail::FixedStepCount(), {}});
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    RecordWait(h, {RoutineWait::Kind::Until, 0, detail::FrameCount(), condition});
}

RoutineScheduler::RoutineScheduler(World& world) : world_(world) {}

RoutineScheduler::~RoutineScheduler() = default;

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
    task->root = routine.Release();
    task->current = task->root;
    task->world = &world_;
    detail::RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    const RoutineHandle handle{ref.id};
    ++passDepth_;
    RunTask(ref);
    --passDepth_;
    Compact();
    return handle;
}

void RoutineScheduler::RunTask(detail::RoutineTask& task) {
    detail::RoutineTask* previous = detail::g_currentTask;
    detail::g_currentTask = &task;
    task.wait = {};
    task.running = true;
    task.current.resume();
    task.running = false;
    detail::g_currentTask = previous;
    if (task.root.done()) {
        if (auto error = task.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(std::string("A routine ended with an error: ") + e.what());
            } catch (...) {
                Log::Error("A routine ended with an unknown error");
            }
        }
        task.stopped = true;
    }
    if (task.stopped) dirty_ = true;
}

bool RoutineScheduler::ShouldResume(const detail::RoutineTask& task, bool fixedPass) const {
    if (task.stopped || task.running) return false;
    const TimeState& t = world_.time();
    const RoutineWait& w = task.wait;
    if (fixedPass) {
        return w.kind == RoutineWait::Kind::FixedStep && t.fixedStepCount > w.frame;
    }
    switch (w.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::NextFrame: return t.frameCount > w.frame;
        case RoutineWait::Kind::GameSeconds: return t.frameCount > w.frame && t.time + detail::kClockSlack >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return t.frameCount > w.frame && t.realtimeSinceStartup + detail::kClockSlack >= w.until;
        case RoutineWait::Kind::Until: return t.frameCount > w.frame && (!w.predicate || w.predicate());
        case RoutineWait::Kind::FixedStep: return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrameWaits() {
    ++passDepth_;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineTask& task = *tasks_[i];
        Component* owner = task.owner.Get();
        if (owner == nullptr || owner->IsDestroyRequested() || !owner->gameObject().ActiveInHierarchy()) {
            task.stopped = true;
            dirty_ = true;
            continue;
        }
        if (ShouldResume(task, false)) RunTask(task);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeFixedWaits() {
    ++passDepth_;
    const std::size_t count = tasks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineTask& task = *tasks_[i];
        if (task.wait.kind != RoutineWait::Kind::FixedStep) continue;
        Component* owner = task.owner.Get();
        if (owner == nullptr || owner->IsDestroyRequested() || !owner->gameObject().ActiveInHierarchy()) {
            task.stopped = true;
            dirty_ = true;
            continue;
        }
        if (ShouldResume(task, true)) RunTask(task);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& task : tasks_) {
        if (task->id == handle.id && !handle.IsNull()) {
            task->stopped = true;
            dirty_ = true;
        }
    }
    Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& task : tasks_) {
        if (task->ownerKey == &owner) {
            task->stopped = true;
            dirty_ = true;
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(tasks_.begin(), tasks_.end(),
                       [&](const auto& t) { return t->id == handle.id && !t->stopped; });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->stopped; }));
}

void RoutineScheduler::Compact() {
    // Frames are destroyed only when no routine is executing, never from inside one.
    if (!dirty_ || passDepth_ > 0) return;
    dirty_ = false;
    std::erase_if(tasks_, [](const auto& t) { return t->stopped && !t->running; });
}

}  // namespace orc
