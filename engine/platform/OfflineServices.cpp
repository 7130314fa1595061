/*
 * Provides the platform services on the local machine: events go to a file of JSON lines, tuning
 * values come from an optional JSON file, reminders stay in memory and links go to xdg-open.
 * Tuning values pass through three lists: SetDefaults fills defaults_, Fetch checks the file
 * against them and fills fetched_, and Activate copies that to active_, which the getters search
 * before the defaults. So defaults belong before Fetch, and fetched values show only after
 * Activate. Callbacks run on the calling thread, before the call that took them returns.
 */
#include "engine/platform/OfflineServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <locale>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"

// POSIX leaves this declaration to the program; Open hands it on so that the link opener inherits
// the game's environment.
extern char** environ;

namespace orc {
namespace {

nlohmann::json ToJson(const AnalyticsValue& v) {
    return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

}  // namespace

std::filesystem::path FileAnalytics::RotatedFile(const std::filesystem::path& file) {
    std::filesystem::path rotated = file;
    rotated += ".1";
    return rotated;
}

void FileAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (file_.empty())
        return;
    // The ordered variant keeps insertion order, so "event" comes before "parameters" and the
    // parameters stay in the caller's order.
    nlohmann::ordered_json line;
    line["event"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        params[key] = ToJson(value);
    line["parameters"] = params;
    std::lock_guard lock(mutex_);
    std::error_code ec;
    // For a missing file file_size returns the largest possible value and sets ec, so the size
    // test alone would pass; !ec, read after the call, stops the rename.
    if (std::filesystem::file_size(file_, ec) >= maxBytes_ && !ec) {
        // The result is not checked: if the move fails, the event is still appended to the old
        // file.
        std::filesystem::rename(file_, RotatedFile(file_), ec);
    }
    std::ofstream out(file_, std::ios::app);
    if (out) {
        out << line.dump() << '\n';
    } else if (!warned_) {
        // Once: analytics never stop the game, but the player should know why the file stays empty.
        warned_ = true;
        Log::Warning("The analytics file " + file_.string() + " cannot be written; events are dropped");
    }
}

void LocalRemoteConfig::SetDefaults(const std::vector<std::pair<std::string, RemoteValue>>& defaults) {
    defaults_ = defaults;
}

namespace {

const char* KindName(const RemoteValue& value) {
    switch (value.index()) {
        case 0:
            return "a whole number";
        case 1:
            return "a number";
        case 2:
            return "a text";
        default:
            return "true or false";
    }
}

// The file's value in the kind of the key's default; absent when it is of another kind.
std::optional<RemoteValue> ValueLike(const RemoteValue& defaultValue, const nlohmann::json& value) {
    switch (defaultValue.index()) {
        case 0:
            if (value.is_number_integer())
                return RemoteValue{value.get<std::int64_t>()};
            return std::nullopt;
        case 1:
            // Whole numbers count too: 3 in the file becomes 3.0 for a key whose default is a
            // double.
            if (value.is_number())
                return RemoteValue{value.get<double>()};
            if (value.is_string()) {
                // A number written as text, with a point as the decimal separator whatever the locale.
                const std::string text = value.get<std::string>();
                double number = 0;
                std::istringstream in(text);
                in.imbue(std::locale::classic());
                // The whole text must be one finite number: "2.5" passes, while "2,5" stops at the
                // comma and is refused. The text itself is kept, so GetString returns it exactly
                // as written.
                if (in >> number && in.peek() == std::char_traits<char>::eof() && std::isfinite(number))
                    return RemoteValue{text};
            }
            return std::nullopt;
        case 2:
            if (value.is_string())
                return RemoteValue{value.get<std::string>()};
            return std::nullopt;
        default:
            if (value.is_boolean())
                return RemoteValue{value.get<bool>()};
            return std::nullopt;
    }
}

std::optional<RemoteValue> AnyValue(const nlohmann::json& value) {
    // Must come before is_number, which is true for integers as well: 7 stays an integer and 7.0
    // becomes a double.
    if (value.is_number_integer())
        return RemoteValue{value.get<std::int64_t>()};
    if (value.is_number())
        return RemoteValue{value.get<double>()};
    if (value.is_boolean())
        return RemoteValue{value.get<bool>()};
    if (value.is_string())
        return RemoteValue{value.get<std::string>()};
    return std::nullopt;
}

}  // namespace

// Returns the problem as the end of a sentence, which Fetch puts after the file's name. Entries
// read before a bad key remain in `into`, so the caller has to discard them on failure.
std::string LocalRemoteConfig::ReadFile(std::vector<std::pair<std::string, RemoteValue>>& into) const {
    std::ifstream in(file_);
    if (!in)
        return "cannot be read";
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        return "is not valid JSON (at byte " + std::to_string(e.byte) + ")";
    }
    if (!parsed.is_object())
        return "must be one JSON object of key -> value";
    for (const auto& [key, value] : parsed.items()) {
        const RemoteValue* defaultValue = nullptr;
        for (const auto& [k, v] : defaults_) {
            if (k == key)
                defaultValue = &v;
        }
        // With no defaults set there is nothing to check against, and any key holding a number,
        // text or boolean is accepted.
        if (defaultValue == nullptr && !defaults_.empty()) {
            std::string known;
            for (const auto& [k, v] : defaults_)
                known += (known.empty() ? "" : ", ") + ("\"" + k + "\"");
            return "has the key \"" + key + "\", which is no tuning value (they are " + known + ")";
        }
        const auto read = defaultValue != nullptr ? ValueLike(*defaultValue, value) : AnyValue(value);
        if (!read) {
            return "gives the key \"" + key + "\" the value " + value.dump() + ", which is not " +
                   (defaultValue != nullptr ? KindName(*defaultValue) : "a number, text or true/false");
        }
        into.emplace_back(key, *read);
    }
    return {};
}

// Reads the file anew on each call; the cache time is ignored. A failed fetch leaves active_
// alone, but an Activate after it copies the emptied fetched_ and so brings back the defaults.
void LocalRemoteConfig::Fetch(std::chrono::seconds, std::function<void(FetchTaskOutcome)> onDone) {
    fetched_.clear();
    FetchTaskOutcome outcome = FetchTaskOutcome::Completed;
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) {
        // Nothing to fetch from: not a success, and nothing worth a warning either.
        if (!file_.empty())
            Log::Info("No " + file_.string() + ": the built-in tuning values are used");
        status_ = FetchStatus::Failure;
        reason_ = FetchFailureReason::Other;
        outcome = FetchTaskOutcome::Canceled;
    } else if (const std::string problem = ReadFile(fetched_); !problem.empty()) {
        Log::Warning("The tuning file " + file_.string() + " " + problem + "; the built-in values are used");
        // Drops the entries accepted before the faulty one, so that a file is taken whole or not
        // at all.
        fetched_.clear();
        status_ = FetchStatus::Failure;
        reason_ = FetchFailureReason::Other;
        outcome = FetchTaskOutcome::Faulted;
    } else {
        status_ = FetchStatus::Success;
        reason_ = FetchFailureReason::None;
        // Moves only on success; after a failure LastFetchTime still gives the last good read.
        lastFetch_ = std::chrono::system_clock::now();
    }
    // Called last, so the callback already sees the new status and may call Activate itself.
    if (onDone)
        onDone(outcome);
}

void LocalRemoteConfig::Activate() {
    active_ = fetched_;
}

// The pointer refers into active_ or defaults_ and holds only until SetDefaults or Activate
// changes them. It is null for a key in neither list.
const RemoteValue* LocalRemoteConfig::Find(const std::string& key) const {
    for (const auto& [k, v] : active_) {
        if (k == key)
            return &v;
    }
    for (const auto& [k, v] : defaults_) {
        if (k == key)
            return &v;
    }
    return nullptr;
}

std::string LocalRemoteConfig::GetString(const std::string& key) const {
    const RemoteValue* v = Find(key);
    if (v == nullptr)
        return {};
    if (const auto* s = std::get_if<std::string>(v))
        return *s;
    if (const auto* i = std::get_if<std::int64_t>(v))
        return std::to_string(*i);
    if (const auto* b = std::get_if<bool>(v))
        return *b ? "true" : "false";
    // JSON output writes a point whatever the locale and enough digits to read the same value
    // back: 2.5 gives "2.5" and 3.0 gives "3.0".
    return nlohmann::json(std::get<double>(*v)).dump();
}

std::int64_t LocalRemoteConfig::GetInt64(const std::string& key) const {
    const RemoteValue* v = Find(key);
    if (v == nullptr)
        return 0;
    if (const auto* i = std::get_if<std::int64_t>(v))
        return *i;
    // The cast cuts the fraction off towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (const auto* d = std::get_if<double>(v))
        return static_cast<std::int64_t>(*d);
    if (const auto* b = std::get_if<bool>(v))
        return *b ? 1 : 0;
    // stoll reads the leading whole number, so "2.5" gives 2. It throws when the text starts with
    // no number or the number is out of range, and both then count as 0, like an unknown key.
    try {
        return std::stoll(std::get<std::string>(*v));
    } catch (...) {
        return 0;
    }
}

void LocalHostedServices::CheckAndFixDependencies(std::function<void(const std::string& status)> onAnswer) {
    if (onAnswer)
        onAnswer(status_);
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels_) {
        if (c.id == channel.id) {
            // An id is registered once: a second registration replaces the first in its old
            // position.
            c = channel;
            return;
        }
    }
    channels_.push_back(channel);
}

void LocalNotifications::Schedule(const ScheduledNotification& notification) {
    scheduled_.push_back(notification);
    history_.push_back({notification, false});
    // One record is added per call, so dropping one is enough: the ninth reminder pushes out the
    // first. scheduled_ is not trimmed here and keeps its reminders until CancelAll.
    if (history_.size() > kHistoryLength)
        history_.erase(history_.begin());
    Log::Info("Reminder \"" + notification.title + "\" scheduled for " + UtcText(notification.fireTime) +
              " (kept only: this computer has no reminder service)");
}

void LocalNotifications::CancelAll() {
    if (!scheduled_.empty())
        Log::Info("Reminders cancelled: " + std::to_string(scheduled_.size()));
    scheduled_.clear();
    for (auto& record : history_)
        record.cancelled = true;
}

std::string LocalNotifications::UtcText(SystemTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    // Converts without the local time zone and into our own buffer, where gmtime would use a
    // shared one.
    gmtime_r(&seconds, &utc);
    // The text takes 23 characters and its terminator for a four-digit year, so it fits.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

bool DesktopLinkOpener::IsSafeLink(const std::string& url) {
    // Only encrypted web pages: anything else (files, other programs' schemes) is not ours to open.
    const bool scheme = url.rfind("https://", 0) == 0 && url.size() > 8;
    // Read as unsigned, bytes from 0x80 up are above the limit and pass; as signed chars they
    // would be negative and be refused.
    for (unsigned char c : url) {
        if (c < 0x21 || c == 0x7f)
            return false;  // no spaces or control characters
    }
    return scheme;
}

// True means that the opener was started, not that a page was shown; its exit status is not looked
// at.
bool DesktopLinkOpener::Open(const std::string& url) {
    if (!IsSafeLink(url)) {
        Log::Warning("Refused to open a link that is not a plain web address: " + url);
        return false;
    }
    // argv needs writable characters, hence the local copies; the program is looked up on PATH.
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
        // pid is captured by value because Open has usually returned by the time the wait ends.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace orc
