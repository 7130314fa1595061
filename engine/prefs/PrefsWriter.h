#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PrefsFile.h"

namespace orc {

// The thread that commits flushed changes, so a save never stalls the frame that asked for it.
// Requests are committed in the order they were submitted; when several wait, they are laid on top
// of each other and committed as one transaction, which stores the same final state.
// A failed commit is logged and its changes are kept and committed with the next request. A run of
// failures is logged once when it starts, then at most once per `failureReportInterval`, and once
// more when saving works again, so a save that keeps failing does not flood the log.
class PrefsWriter {
public:
    explicit PrefsWriter(std::unique_ptr<PrefsFile> file,
                         std::chrono::steady_clock::duration failureReportInterval = std::chrono::minutes(1));
    // Commits whatever is still queued, then stops the thread.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    // Queues changes; returns a ticket for Wait. `durable` asks for a commit that survives power loss.
    std::uint64_t Submit(PrefChanges changes, bool durable);
    // Blocks until the ticket's request has been handled. True when nothing handled so far is
    // waiting for a retry, that is, everything up to the ticket is in the file.
    bool Wait(std::uint64_t ticket);
    // Wait for the last request submitted so far.
    bool WaitForAll();
    // Changes whose commit failed and that the next request will carry.
    bool HasUnsavedChanges() const;
    // Why the last commit failed; empty while the last commit (or none yet) succeeded.
    std::string LastFailure() const;

private:
    struct Request {
        PrefChanges changes;
        bool durable;
        std::uint64_t ticket;
    };

    void Run();

    std::unique_ptr<PrefsFile> file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable handled_;
    std::deque<Request> queue_;
    std::uint64_t lastTicket_ = 0;
    std::uint64_t handledTicket_ = 0;
    PrefChanges unsaved_;
    bool hasUnsaved_ = false;
    int failuresInRow_ = 0;
    std::string lastFailure_;
    const std::chrono::steady_clock::duration failureReportInterval_;
    std::chrono::steady_clock::time_point lastFailureReport_;
    bool stopping_ = false;
    std::thread thread_;  // last, so it starts after everything it uses exists
};

}  // namespace orc
