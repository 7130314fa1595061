#include "engine/prefs/PrefsWriter.h"

#include "engine/base/Log.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace orc {
namespace {

// The writer only has to finish before the next save, seconds later; the frame must not wait for
// it. On a busy or single core the main thread then keeps the processor when both want it: a nice
// value makes the writer's share small, and the batch policy keeps its wake-up (every save) from
// taking the processor from the frame that just saved: a woken thread otherwise runs at once,
// whatever its nice value. Both stay within what any user may set and undo; an idle policy would
// do more but could stall a save (and quitting) for as long as other programs keep the core busy.
void LowerThisThreadsPriority() {
#if defined(__linux__)
    // On Linux both apply to the calling thread alone. Failing to lower them changes nothing.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    sched_param unused{};
    (void)sched_setscheduler(0, SCHED_BATCH, &unused);
#endif
}

}  // namespace

PrefsWriter::PrefsWriter(std::unique_ptr<PrefsFile> file,
                         std::chrono::steady_clock::duration failureReportInterval)
    : file_(std::move(file)), failureReportInterval_(failureReportInterval), thread_([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

std::uint64_t PrefsWriter::Submit(PrefChanges changes, bool durable) {
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = ++lastTicket_;
        queue_.push_back({std::move(changes), durable, ticket});
    }
    wake_.notify_one();
    return ticket;
}

bool PrefsWriter::Wait(std::uint64_t ticket) {
    std::unique_lock lock(mutex_);
    handled_.wait(lock, [&] { return handledTicket_ >= ticket; });
    return !hasUnsaved_;
}

bool PrefsWriter::WaitForAll() {
    std::unique_lock lock(mutex_);
    handled_.wait(lock, [&] { return handledTicket_ >= lastTicket_; });
    return !hasUnsaved_;
}

bool PrefsWriter::HasUnsavedChanges() const {
    std::lock_guard lock(mutex_);
    return hasUnsaved_;
}

std::string PrefsWriter::LastFailure() const {
    std::lock_guard lock(mutex_);
    return lastFailure_;
}

void PrefsWriter::Run() {
    LowerThisThreadsPriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) {
            return;  // stopping, and nothing left to write
        }
        // Whatever failed last time goes first, so newer values still win.
        // hasUnsaved_ stays set until the retry has committed, so no waiter is told too early.
        PrefChanges batch = std::move(unsaved_);
        unsaved_ = {};
        bool durable = false;
        std::uint64_t ticket = 0;
        for (Request& request : queue_) {
            batch.Absorb(std::move(request.changes));
            durable = durable || request.durable;
            ticket = request.ticket;
        }
        queue_.clear();
        lock.unlock();

        std::string error;
        const bool committed = file_->Commit(batch, durable, &error);
        const auto now = std::chrono::steady_clock::now();
        if (!committed) {
            ++failuresInRow_;
            if (failuresInRow_ == 1 || now - lastFailureReport_ >= failureReportInterval_) {
                lastFailureReport_ = now;
                Log::Error("Preference store \"" + file_->Path().string() + "\": saving " +
                           std::to_string(batch.keys.size()) + " changed key(s)" +
                           (batch.clearAll ? " after deleting every key" : "") + " failed (" + error +
                           "); the changes are kept and saved with the next flush (failure " +
                           std::to_string(failuresInRow_) + " in a row)");
            }
        } else if (failuresInRow_ > 0) {
            Log::Info("Preference store \"" + file_->Path().string() + "\": saving works again after " +
                      std::to_string(failuresInRow_) + " failure(s)");
            failuresInRow_ = 0;
        }

        lock.lock();
        if (!committed) {
            unsaved_ = std::move(batch);
        }
        hasUnsaved_ = !committed;
        lastFailure_ = committed ? std::string() : error;
        handledTicket_ = ticket;
        handled_.notify_all();

        if (committed) {
            // After the waiters are released: the checkpoint is the writer's business, not theirs.
            lock.unlock();
            file_->CheckpointIfDue();
            lock.lock();
        }
    }
}

}  // namespace orc
