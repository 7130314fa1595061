#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace orc {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

// Where log lines go. Sinks are called under the log's lock, from whichever thread logged.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The engine log: three levels, the game's texts passed through untouched.
// By default lines go to standard error; the program adds a file sink, tests add a capture.
class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    // To the sinks (the log file) only, never the terminal: other libraries' chatter worth keeping
    // for a bug report but not worth showing a player.
    static void WriteToSinks(LogLevel level, std::string_view text);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Standard error is on by default; tests and quiet runs may turn it off.
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
    // Lines below this level are dropped everywhere.
    static void SetMinimumLevel(LogLevel level);
};

// Appends "2026-12-25 23:45:21.123 [LEVEL] text" lines (local time) to a file, opened in append
// mode so earlier runs are kept. Once the file reaches `maxBytes` it is renamed to "<path>.1"
// (replacing the one before) and a new file is started, so the log never grows without bound.
class FileLogSink : public LogSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u * 1024u * 1024u;

    explicit FileLogSink(const std::string& path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~FileLogSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view text) override;

    // The local-time stamp that starts each line.
    static std::string Timestamp(std::chrono::system_clock::time_point when);

private:
    void Open();
    void Rotate();

    std::string path_;
    std::uintmax_t maxBytes_;
    std::uintmax_t size_ = 0;
    std::FILE* file_ = nullptr;
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Keeps every line in memory; tests inspect what the game logged.
class CaptureLogSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    std::vector<LogEntry> Entries() const;
    // How many lines of this level were logged, optionally only those containing `part`.
    int Count(LogLevel level, std::string_view part = {}) const;
    bool Contains(std::string_view part) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

// Installs a capture for the lifetime of the object and silences standard error meanwhile.
class ScopedLogCapture {
public:
    explicit ScopedLogCapture(bool silenceStderr = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CaptureLogSink& operator*() { return *sink_; }
    CaptureLogSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CaptureLogSink> sink_;
    bool previousStderr_;
};

}  // namespace orc
