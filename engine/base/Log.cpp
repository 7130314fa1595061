/*
 * Fans each log line out to standard error and to a shared list of sinks, and supplies two sinks:
 * one appends to a size-limited file, the other keeps lines in memory. The settings and the sink
 * list sit in one process-wide state behind one mutex, which stays held while the sinks run. A
 * sink must therefore not call back into the log from its own Write, because that mutex is not
 * recursive. A scoped capture puts a memory sink into the list and takes it out again when it
 * ends.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace orc {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool stderrEnabled = true;
    LogLevel minimum = LogLevel::Info;
};

// Built on first use, so code that logs during static initialization still finds a ready state.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Warning:
            return "WARNING";
        case LogLevel::Error:
            return "ERROR";
    }
    return "INFO";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) {
        return;
    }
    if (s.stderrEnabled) {
        // The explicit precision bounds the read, because a string_view need not end in a zero
        // byte.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    for (auto& sink : s.sinks) {
        sink->Write(level, text);
    }
}

void Log::WriteToSinks(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) {
        return;
    }
    for (auto& sink : s.sinks) {
        sink->Write(level, text);
    }
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

// Matches by pointer and erases every equal entry, so a sink added twice is gone after one call;
// an unknown sink changes nothing.
void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

bool Log::StderrEnabled() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.stderrEnabled;
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

FileLogSink::FileLogSink(const std::string& path, std::uintmax_t maxBytes)
    : path_(path), maxBytes_(maxBytes) {
    Open();
    // An earlier run may have left the file at the limit already; it is moved aside before the
    // first new line.
    if (file_ != nullptr && size_ >= maxBytes_) {
        Rotate();
    }
}

FileLogSink::~FileLogSink() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

// Append mode keeps the old content, so the size is read from disk. Counting from 0 would let each
// run add another maxBytes_ to the same file.
void FileLogSink::Open() {
    file_ = std::fopen(path_.c_str(), "a");
    std::error_code error;
    const auto size = std::filesystem::file_size(path_, error);
    size_ = error ? 0 : size;
}

// Needs an open file_, which both callers check. The stream is closed before the rename; left
// open, it could keep writing into the file that was moved aside.
void FileLogSink::Rotate() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code error;
    std::filesystem::rename(path_, path_ + ".1", error);
    // A file that cannot be moved aside is started again rather than left to grow.
    Open();
    if (error && file_ != nullptr && size_ > 0) {
        std::fclose(file_);
        file_ = std::fopen(path_.c_str(), "w");
        size_ = 0;
    }
}

std::string FileLogSink::Timestamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::snprintf(text + length, sizeof text - length, ".%03d",
                  static_cast<int>(millis < 0 ? millis + 1000 : millis));
    return text;
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    if (file_ == nullptr) {
        return;
    }
    const int written =
        std::fprintf(file_, "%s [%s] %.*s\n", Timestamp(std::chrono::system_clock::now()).c_str(),
                     LogLevelName(level), static_cast<int>(text.size()), text.data());
    std::fflush(file_);
    // fprintf returns a negative number on failure, which would wrap to a huge unsigned value and
    // force a rotation.
    if (written > 0) {
        size_ += static_cast<std::uintmax_t>(written);
    }
    // Checked after the write, so a line is never split between files: with a limit of 100, a
    // 40-byte line written at size 90 brings the file to 130 and then rotates it.
    if (size_ >= maxBytes_) {
        Rotate();
    }
}

void CaptureLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
}

std::vector<LogEntry> CaptureLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

int CaptureLogSink::Count(LogLevel level, std::string_view part) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && (part.empty() || e.text.find(part) != std::string::npos);
    }));
}

bool CaptureLogSink::Contains(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(part) != std::string::npos; });
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

// The standard error setting is read in the initializer list, before it is changed below. Nested
// captures must end in reverse order, or an outer one's saved value is overwritten by an inner
// one's.
ScopedLogCapture::ScopedLogCapture(bool silenceStderr)
    : sink_(std::make_shared<CaptureLogSink>()), previousStderr_(Log::StderrEnabled()) {
    if (silenceStderr) {
        Log::SetStderrEnabled(false);
    }
    Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink_);
    Log::SetStderrEnabled(previousStderr_);
}

}  // namespace orc
