#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orc::game {

// A length of time in 100-nanosecond ticks, the resolution of saved date-times.
struct TimeSpan {
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    std::int64_t Ticks = 0;

    double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }

    auto operator<=>(const TimeSpan&) const = default;
};

// A calendar date and wall-clock time to the tick (100 ns), years 1 to 9999, as the saves hold it:
// a local time with its UTC offset, a UTC time, or a time with no offset at all. The default value,
// the earliest date, has no offset and stands for "no date yet".
//
// Text form (ISO 8601): "2024-03-05T07:08:09.1234567+02:00". The fraction keeps up to seven digits
// with trailing zeros dropped and no point when it is zero; the suffix is "+hh:mm"/"-hh:mm" for a
// local time, "Z" for UTC and nothing for a time without offset ("0001-01-01T00:00:00").
class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    static constexpr std::int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
    static constexpr std::int64_t TicksPerDay = 86400 * TicksPerSecond;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    static constexpr int MaxOffsetMinutes = 14 * 60;

    struct Parts {
        int year = 1;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        std::int64_t fractionTicks = 0;  // 0 to 9,999,999
        Kind kind = Kind::Unspecified;
        int offsetMinutes = 0;  // only for Kind::Local
    };

    // The earliest date, without offset.
    constexpr DateTime() = default;
    static constexpr DateTime MinValue() { return {}; }

    // The machine's local time with its current UTC offset, or the installed clock's time.
    static DateTime Now();
    // Makes Now() read `clock` (tests set the time they need); an empty one goes back to the
    // machine's clock. Read from the frame loop only.
    static void SetClock(std::function<DateTime()> clock);
    // Moves what Now() reads by `shift`, on top of the machine's or the installed clock: the
    // developer panel's way to try out what waits for hours. Stored dates are never touched.
    static void SetClockShift(TimeSpan shift);
    static TimeSpan ClockShift();
    // Absent, with `error` set, when a part is out of range.
    static std::optional<DateTime> FromParts(const Parts& parts, std::string* error = nullptr);
    // Absent, with `error` saying what is wrong, unless the text is exactly the form above.
    static std::optional<DateTime> TryParse(std::string_view text, std::string* error = nullptr);

    std::string ToIsoString() const;
    Parts GetParts() const;

    // Ticks of the wall-clock time since 0001-01-01T00:00:00.
    std::int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }
    // The UTC offset in minutes: the local one, 0 for UTC and absent without offset.
    std::optional<int> OffsetMinutes() const;
    bool IsMinValue() const { return ticks_ == 0; }

    // The wall-clock time moves and the offset stays. Results beyond the representable years stop at
    // the earliest or latest date rather than wrap.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }

    // Times with an offset are compared as instants, so a save from before a daylight-saving change
    // still measures real elapsed time; a time without offset is read as if it had offset zero.
    TimeSpan operator-(const DateTime& other) const {
        return TimeSpan{InstantTicks() - other.InstantTicks()};
    }
    std::weak_ordering operator<=>(const DateTime& other) const {
        return InstantTicks() <=> other.InstantTicks();
    }
    // Same wall-clock time, kind and offset: what survives a round trip through text.
    bool operator==(const DateTime&) const = default;

private:
    static DateTime MachineOrInstalledNow();
    constexpr DateTime(std::int64_t ticks, Kind kind, int offsetMinutes)
        : ticks_(ticks), kind_(kind), offsetMinutes_(offsetMinutes) {}
    std::int64_t InstantTicks() const;

    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
    int offsetMinutes_ = 0;
};

}  // namespace orc::game
