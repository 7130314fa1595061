/*
 * Starts the crash reporting component in a small world with hosted services that report a chosen
 * status, runs two frames, and reads the outcome from the captured log and the remote config. An
 * available service is started and given the defaults, while any other status tested here is
 * logged as an error and leaves the service unstarted.
 */
#include "game/core/CrashReportingInit.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/OfflineServices.h"
#include "game/services/RemoteConfigManager.h"

namespace orc::game {
namespace {

class CrashReportingInitTest : public ::testing::Test {
protected:
    // The queue is global, so tasks left by an earlier test are run off before this one begins.
    void SetUp() override { MainThreadQueue::Global().RunPending(); }
    // Pending tasks run first, while the installed services still exist, and only then does the
    // platform go back to its offline state.
    void TearDown() override {
        MainThreadQueue::Global().RunPending();
        Platform::ResetToOffline();
    }

    // Starts the component with hosted services answering `status`; returns them.
    LocalHostedServices& StartWith(const std::string& status) {
        auto hosted = std::make_unique<LocalHostedServices>(status);
        // The reference is taken before ownership moves to the platform. It stays usable until
        // `TearDown` replaces the services.
        LocalHostedServices& ref = *hosted;
        Platform::Install(std::move(hosted));
        // The dispatcher is in the world before the component, so it is there when the frames run.
        world.System<MainThreadDispatcher>();
        world.CreateObject("Splash").AddComponent<CrashReportingInit>();
        driver.Frames(2);
        return ref;
    }

    ScopedLogCapture log;
    World world;
    FrameDriver driver{world};
};

TEST_F(CrashReportingInitTest, AvailableServicesStartAndFetchTheRemoteValues) {
    const LocalHostedServices& hosted = StartWith("Available");
    EXPECT_TRUE(hosted.Started());
    // The defaults are registered with the service itself now.
    EXPECT_EQ(Platform::RemoteConfig().GetString("interstitial_ad_interval"), "-1");
    EXPECT_EQ(Platform::RemoteConfig().GetString("minutes_to_show_rate_us_window"), "10");
    // Nothing to fetch from (no tuning file): reported as what it is, never as a success.
    EXPECT_EQ(log->Count(LogLevel::Info, "Fetch canceled."), 1);
    EXPECT_FALSE(log->Contains("Fetch completed successfully!"));
    EXPECT_FALSE(log->Contains("Remote data loaded and ready"));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(CrashReportingInitTest, UnavailableServicesLogTheStatusAndKeepTheDefaults) {
    const LocalHostedServices& hosted = StartWith("UnavailableUpdateRequired");
    EXPECT_FALSE(hosted.Started());
    EXPECT_EQ(log->Count(LogLevel::Error, "UnavailableUpdateRequired"), 1);
    EXPECT_FALSE(log->Contains("Fetch"));
    // The service itself knows no defaults here and answers with an empty text, so the -1 and 10
    // below come from `RemoteConfigManager`.
    EXPECT_EQ(Platform::RemoteConfig().GetString("interstitial_ad_interval"), "");
    EXPECT_EQ(RemoteConfigManager::GetIntersitialAdInterval(), -1);
    EXPECT_EQ(RemoteConfigManager::GetMinutesToShowRateUsWindow(), 10);
}

}  // namespace
}  // namespace orc::game
