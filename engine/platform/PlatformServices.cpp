/*
 * Keeps one set of services for the whole process and hands out references to them. The accessors,
 * Install and ResetToOffline all go through State(), so whichever is called first builds the
 * offline set. Replacing a service destroys the one before, so a reference fetched earlier must
 * not be used after an Install or a reset.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/OfflineServices.h"
#include "engine/platform/ScriptedAds.h"

namespace orc {
namespace {

struct Installed {
    std::unique_ptr<AdvertisementSdk> ads = std::make_unique<ScriptedAdvertisementSdk>();
    std::unique_ptr<AnalyticsService> analytics = std::make_unique<FileAnalytics>();
    std::unique_ptr<RemoteConfigService> remote = std::make_unique<LocalRemoteConfig>();
    std::unique_ptr<HostedServices> hosted = std::make_unique<LocalHostedServices>();
    std::unique_ptr<NotificationService> notifications = std::make_unique<LocalNotifications>();
    std::unique_ptr<LinkOpener> links = std::make_unique<DesktopLinkOpener>();
};

// Built on first use, so it is ready even for callers that run during static initialisation.
Installed& State() {
    static Installed installed;
    return installed;
}

}  // namespace

AdvertisementSdk& Platform::Ads() {
    return *State().ads;
}
AnalyticsService& Platform::Analytics() {
    return *State().analytics;
}
RemoteConfigService& Platform::RemoteConfig() {
    return *State().remote;
}
HostedServices& Platform::Hosted() {
    return *State().hosted;
}
NotificationService& Platform::Notifications() {
    return *State().notifications;
}
LinkOpener& Platform::Links() {
    return *State().links;
}

// The pointer must not be null, since the accessors dereference it unchecked.
void Platform::Install(std::unique_ptr<AdvertisementSdk> s) {
    State().ads = std::move(s);
}
void Platform::Install(std::unique_ptr<AnalyticsService> s) {
    State().analytics = std::move(s);
}
void Platform::Install(std::unique_ptr<RemoteConfigService> s) {
    State().remote = std::move(s);
}
void Platform::Install(std::unique_ptr<HostedServices> s) {
    State().hosted = std::move(s);
}
void Platform::Install(std::unique_ptr<NotificationService> s) {
    State().notifications = std::move(s);
}
void Platform::Install(std::unique_ptr<LinkOpener> s) {
    State().links = std::move(s);
}

void Platform::ResetToOffline() {
    // The new set is complete before the old services are destroyed.
    State() = Installed{};
}

}  // namespace orc
