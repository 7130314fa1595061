#pragma once

#include <memory>
#include <string>

#include "app/headless/CommandLine.h"
#include "app/headless/GameFiles.h"
#include "engine/base/DataDirectory.h"
#include "engine/core/fwd.h"

namespace orc {
class DataFolderLock;
class FileLogSink;
}  // namespace orc

namespace orc::app {

// One run of the game: where its files live, the log file, the save store, the services and
// the world with the game registered. The client and the headless runner both start one.
// Ending it (destructor) shuts the world down and makes the save durable.
class Session {
public:
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";
    static constexpr const char* kTuningFileName = "tuning.json";
    static constexpr const char* kNoAnalyticsVariable = "ORCWATCH_NO_ANALYTICS";

    // Null with `error` set when the run cannot start (folder not writable or in use by another
    // instance, the game's files missing, broken data...).
    static std::unique_ptr<Session> Start(const Options& options, std::string& error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    World& world() { return *world_; }
    const DataPaths& paths() const { return paths_; }
    const GameFiles& gameFiles() const { return gameFiles_; }
    const Options& options() const { return options_; }

    // Shuts the world down (its last save included) and closes the store. False, with why in
    // `saveFailure`, when the last save did not reach the disk. The destructor closes too.
    bool Close(std::string* saveFailure);

    // The application lost or regained the player's attention (window hidden, minimised).
    void SetPaused(bool paused);

private:
    Session();
    // Declared first so it is let go last, once the save is closed.
    std::unique_ptr<DataFolderLock> lock_;
    // Analytics, remote tuning and advertisements as this run has them.
    static void InstallServices(Session& session);
    Options options_;
    DataPaths paths_;
    GameFiles gameFiles_;
    std::shared_ptr<FileLogSink> logSink_;
    std::unique_ptr<World> world_;
    bool closed_ = false;
};

// Set by SIGINT, SIGTERM and SIGHUP; loops end the run normally so the save is kept. SIGPIPE is
// ignored.
bool TerminationRequested();
void InstallTerminationHandlers();

}  // namespace orc::app
