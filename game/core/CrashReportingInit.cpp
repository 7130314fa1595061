#include "game/core/CrashReportingInit.h"

#include "engine/base/Log.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/PlatformServices.h"
#include "game/services/RemoteConfigManager.h"

namespace orc::game {

void CrashReportingInit::Start() {
    // The answer may come from another thread; the remote configuration is only touched from the
    // frame loop, where its getters are read.
    Platform::Hosted().CheckAndFixDependencies([](const std::string& status) {
        MainThreadQueue::Global().Post([status] { OnDependencyStatus(status); });
    });
}

void CrashReportingInit::OnDependencyStatus(const std::string& status) {
    if (status != kAvailableStatus) {
        Log::Error("Could not resolve all hosted services dependencies: " + status +
                   "; remote configuration keeps its defaults");
        return;
    }
    Platform::Hosted().StartDefaultApp();
    RemoteConfigManager::SetDefaultsParameters();
    RemoteConfigManager::FetchDataAsync();
}

}  // namespace orc::game
