#include "engine/platform/OfflineServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

extern char** environ;

namespace orc {
namespace {

class GrantedRewardedAd : public RewardedAd {
public:
    void Load() override {
        loaded_ = true;
        if (onLoaded) onLoaded();
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        loaded_ = false;
        if (onEarnedReward) onEarnedReward();
        if (onClosed) onClosed();
    }

private:
    bool loaded_ = false;
};

class GrantedInterstitialAd : public InterstitialAd {
public:
    void Load() override { loaded_ = true; }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        if (!loaded_) return;
        loaded_ = false;
        if (onClosed) onClosed();
    }

private:
    bool loaded_ = false;
};

nlohmann::json ToJson(const AnalyticsValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

}  // namespace

void OfflineAdvertisementSdk::Initialize(std::function<void()> onComplete) {
    if (onComplete) onComplete();
}

std::unique_ptr<RewardedAd> OfflineAdvertisementSdk::CreateRewardedAd(const std::string&) {
    return std::make_unique<GrantedRewardedAd>();
}

std::unique_ptr<InterstitialAd> OfflineAdvertisementSdk::CreateInterstitialAd(const std::string&) {
    return std::make_unique<GrantedInterstitialAd>();
}

void FileAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (file_.empty()) return;
    nlohmann::ordered_json line;
    line["event"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) params[key] = ToJson(value);
    line["parameters"] = params;
    std::lock_guard lock(mutex_);
    std::ofstream out(file_, std::ios::app);
    if (out) out << line.dump() << '\n';
}

void LocalRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, RemoteValue>>& defaults) {
    defaults_ = defaults;
}

void LocalRemoteConfig::Fetch(std::chrono::seconds, std::function<void(FetchTaskOutcome)> onDone) {
    fetched_.clear();
    status_ = FetchStatus::Success;
    reason_ = FetchFailureReason::None;
    FetchTaskOutcome outcome = FetchTaskOutcome::Completed;
    std::error_code ec;
    if (!file_.empty() && std::filesystem::exists(file_, ec)) {
        std::ifstream in(file_);
        const auto parsed = nlohmann::json::parse(in, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            Log::Warning("Remote configuration file '" + file_.string() + "' is not a JSON object; defaults stay");
            status_ = FetchStatus::Failure;
            reason_ = FetchFailureReason::Error;
            outcome = FetchTaskOutcome::Faulted;
        } else {
            for (const auto& [key, value] : parsed.items()) {
                if (value.is_number_integer()) fetched_.emplace_back(key, value.get<std::int64_t>());
                else if (value.is_number()) fetched_.emplace_back(key, value.get<double>());
                else if (value.is_boolean()) fetched_.emplace_back(key, value.get<bool>());
                else if (value.is_string()) fetched_.emplace_back(key, value.get<std::string>());
            }
        }
    }
    if (status_ == FetchStatus::Success) lastFetch_ = std::chrono::system_clock::now();
    if (onDone) onDone(outcome);
}

void LocalRemoteConfig::Activate() { active_ = fetched_; }

const RemoteValue* LocalRemoteConfig::Find(const std::string& key) const {
    for (const auto& [k, v] : active_) {
        if (k == key) return &v;
    }
    for (const auto& [k, v] : defaults_) {
        if (k == key) return &v;
    }
    return nullptr;
}

std::string LocalRemoteConfig::GetString(const std::string& key) const {
    const RemoteValue* v = Find(key);
    if (v == nullptr) return {};
    if (const auto* s = std::get_if<std::string>(v)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(v)) return std::to_string(*i);
    if (const auto* b = std::get_if<bool>(v)) return *b ? "true" : "false";
    return nlohmann::json(std::get<double>(*v)).dump();
}

std::int64_t LocalRemoteConfig::GetInt64(const std::string& key) const {
    const RemoteValue* v = Find(key);
    if (v == nullptr) return 0;
    if (const auto* i = std::get_if<std::int64_t>(v)) return *i;
    if (const auto* d = std::get_if<double>(v)) return static_cast<std::int64_t>(*d);
    if (const auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    try {
        return std::stoll(std::get<std::string>(*v));
    } catch (...) {
        return 0;
    }
}

void LocalHostedServices::CheckAndFixDependencies(std::function<void(const std::string& status)> onAnswer) {
    if (onAnswer) onAnswer(status_);
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels_) {
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    }
    channels_.push_back(channel);
}

void LocalNotifications::Schedule(const ScheduledNotification& notification) {
    scheduled_.push_back(notification);
}

void LocalNotifications::CancelAll() { scheduled_.clear(); }

bool DesktopLinkOpener::IsSafeLink(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    for (unsigned char c : url) {
        if (c < 0x21 || c == 0x7f) return false;  // no spaces or control characters
    }
    return scheme;
}

bool DesktopLinkOpener::Open(const std::string& url) {
    if (!IsSafeLink(url)) {
        Log::Warning("Refused to open a link that is not a plain web address: " + url);
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("No program to open links with was found");
        return false;
    }
    // Reap it in the background so no zombie is left; the opener returns quickly.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace orc
