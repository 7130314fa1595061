#pragma once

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

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Standard error is on by default; tests and quiet runs may turn it off.
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();
    // Lines below this level are dropped everywhere.
    static void SetMinimumLevel(LogLevel level);
};

// Appends "LEVEL text" lines to a file; opened in append mode so earlier runs are kept.
class FileLogSink : public LogSink {
public:
    explicit FileLogSink(const std::string& path);
    ~FileLogSink() override;
    bool IsOpen() const { return file_ != nullptr; }
    void Write(LogLevel level, std::string_view text) override;

private:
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
