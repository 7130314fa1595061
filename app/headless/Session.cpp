#include "app/headless/Session.h"

#include <csignal>
#include <cstdlib>
#include <string_view>

#include "engine/base/DataFolderLock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/OfflineServices.h"
#include "engine/platform/ScriptedAds.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/GameApp.h"
#include "game/persistence/SaveNotices.h"

namespace orc::app {
namespace {
volatile std::sig_atomic_t g_terminate = 0;
void OnTerminate(int) {
    g_terminate = 1;
}
// Anything but unset, empty or "0" turns the analytics file off.
bool AnalyticsOffByEnvironment() {
    const char* value = std::getenv(Session::kNoAnalyticsVariable);
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

}  // namespace

bool TerminationRequested() {
    return g_terminate != 0;
}

void InstallTerminationHandlers() {
    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);
    // A closed terminal ends the run like any other request to stop, with the final save.
    std::signal(SIGHUP, OnTerminate);
    // A reader that went away (`orcwatch ... | head -1`) is no reason to lose the game: writes to
    // it fail quietly instead.
    std::signal(SIGPIPE, SIG_IGN);
}

void Session::InstallServices(Session& s) {
    // The events sit with the log (state, not part of the save).
    if (s.options_.noAnalytics || AnalyticsOffByEnvironment()) {
        Log::Info(std::string("Analytics are off (") +
                  (s.options_.noAnalytics ? "--no-analytics" : kNoAnalyticsVariable) + ")");
        Platform::Install(std::make_unique<FileAnalytics>());
    } else {
        Platform::Install(
            std::make_unique<FileAnalytics>(s.paths_.logFile.parent_path() / kAnalyticsFileName));
    }
    Platform::Install(std::make_unique<LocalRemoteConfig>(s.paths_.dataDir / kTuningFileName));
    // Without a window nobody could watch an advertisement: they load and count as watched at once.
    Platform::Install(std::make_unique<ScriptedAdvertisementSdk>());
}

std::unique_ptr<Session> Session::Start(const Options& options, std::string& error) {
    std::unique_ptr<Session> s(new Session());
    s->options_ = options;
    s->paths_ = DataDirectory::Prepare(options.dataDir.value_or(""), DataEnvironment::FromProcess());
    if (!s->paths_.Ok()) {
        error = s->paths_.error;
        return nullptr;
    }
    // Before anything is read or written: a second instance must leave the folder, its save and
    // its log exactly as the first has them.
    s->lock_ = DataFolderLock::Acquire(s->paths_.dataDir, error);
    if (!s->lock_) {
        return nullptr;
    }
    s->gameFiles_ = GameFiles::ForThisProgram(error);
    if (!s->gameFiles_.Found()) {
        return nullptr;
    }
    s->logSink_ = std::make_shared<FileLogSink>(s->paths_.logFile.string());
    if (s->logSink_->IsOpen()) {
        Log::AddSink(s->logSink_);
    } else {
        Log::Warning("The log file " + s->paths_.logFile.string() +
                     " cannot be written; logging to the terminal only");
    }
    if (options.seed) {
        RandomSource::Global().Seed(*options.seed);
    }

    PreferenceStoreOptions storeOptions;
    storeOptions.backupFolder = s->paths_.dataDir / DataDirectory::kBackupFolderName;
    PreferenceStore::Install(
        PreferenceStore::Open(s->paths_.dataDir / DataDirectory::kPrefsFileName, storeOptions));
    // What went wrong opening the store is the player's business too, not only the log's.
    const OpenResult& opened = Prefs().OpenReport();
    if (!opened.restoredFrom.empty()) {
        game::SaveNotices::Post("Your save was damaged. It was replaced by the backup of " +
                                std::filesystem::path(opened.restoredFrom).filename().string() +
                                "; the damaged file is kept beside it.");
    } else if (opened.recoveredFromDamage) {
        game::SaveNotices::Post(
            "Your save was damaged and no backup could be used, so a new game starts. The "
            "damaged file is kept beside it.");
    } else if (!opened.persistent) {
        game::SaveNotices::Post(
            "Your save cannot be opened, so nothing will be saved in this session. See the log for why.");
    }

    InstallServices(*s);

    s->world_ = std::make_unique<World>();
    s->world_->System<MainThreadDispatcher>();
    const std::filesystem::path tables =
        options.tablesDir ? std::filesystem::path(*options.tablesDir) : s->gameFiles_.Data();
    const game::GameConfig config{tables, s->paths_.dataDir};
    error = game::RegisterGame(*s->world_, config);
    if (!error.empty()) {
        return nullptr;
    }
    s->world_->scenes().LoadScene(game::kStartScene);
    return s;
}

Session::Session() = default;

void Session::SetPaused(bool paused) {
    if (world_)
        world_->SetApplicationPaused(paused);
    // Leaving the game must never lose what was saved: pausing makes the save durable.
    if (paused)
        Prefs().FlushSync();
}

bool Session::Close(std::string* saveFailure) {
    if (closed_) {
        return true;
    }
    closed_ = true;
    if (world_) {
        world_->Shutdown();  // the game's last save happens here
        world_.reset();
    }
    const bool saved = Prefs().FlushSync();
    if (!saved && saveFailure != nullptr) {
        *saveFailure = Prefs().SaveFailure();
    }
    // Uninstalling flushes (nothing is left) and closes the store.
    PreferenceStore::Install(nullptr);
    return saved;
}

Session::~Session() {
    Close(nullptr);
    Platform::ResetToOffline();
    if (logSink_)
        Log::RemoveSink(logSink_);
}

}  // namespace orc::app
