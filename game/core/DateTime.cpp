/*
 * Turns calendar dates and clock times into a count of 100 ns ticks since year 1 and back, and
 * reads and writes them as ISO 8601 text. Two inverse day-count functions carry the calendar
 * arithmetic. Text flows through TryParse into Parts, and FromParts makes the range checks before
 * a value is built; ToIsoString goes the other way through GetParts. Now starts from the installed
 * clock or the machine's and adds the shift, both held in function-local statics that have no
 * lock, so callers must keep to one thread.
 */
#include "game/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace orc::game {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil-days algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the previous year, which puts the leap day
    // at the very end of a year and out of the way of the month formula.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are moved down by 399 first to get a
    // floor; year -1 then falls in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year from zero: 1 March gives 0, 1 April (153 + 2) / 5 = 31, 1
    // January 1532 / 5 = 306.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. For 1970-01-01 the era is 4 and doe is 135080, so 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// Inverse of DaysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is 1
// January; the year then goes from 1969 to 1970.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr std::int64_t DaysBeforeYearOne = DaysFromCivil(1, 1, 1);
// DaysBeforeYearOne is negative (-719162), so the sign is turned to get the ticks from year 1 up
// to 1970.
constexpr std::int64_t UnixEpochTicks = -DaysBeforeYearOne * DateTime::TicksPerDay;
static_assert(UnixEpochTicks == 621'355'968'000'000'000);

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// Reads exactly `count` digits at `pos`.
std::optional<int> ReadDigits(std::string_view text, std::size_t& pos, int count) {
    // On failure pos stays where it was; it moves only once all the digits have been read.
    if (pos + count > text.size())
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    pos += count;
    return value;
}

// Steps over c only when it is there, so TryParse can use it both for required separators and to
// probe for the optional point.
bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::optional<DateTime> Fail(std::string* error, std::string_view text, const std::string& why) {
    if (error)
        *error = "\"" + std::string(text) + "\" is not a date-time: " + why;
    return std::nullopt;
}

// The static is built on first use, so it is ready even when another file's static initialisation
// sets the clock.
std::function<DateTime()>& InstalledClock() {
    static std::function<DateTime()> clock;
    return clock;
}

TimeSpan& InstalledShift() {
    static TimeSpan shift;
    return shift;
}

}  // namespace

void DateTime::SetClock(std::function<DateTime()> clock) {
    InstalledClock() = std::move(clock);
}

void DateTime::SetClockShift(TimeSpan shift) {
    InstalledShift() = shift;
}

TimeSpan DateTime::ClockShift() {
    return InstalledShift();
}

DateTime DateTime::Now() {
    return MachineOrInstalledNow().AddTicks(InstalledShift().Ticks);
}

DateTime DateTime::MachineOrInstalledNow() {
    // An empty function tests false and falls through to the machine's clock. An installed clock's
    // value comes back as it is, with its own kind and offset.
    if (const auto& clock = InstalledClock())
        return clock();
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC and already includes daylight saving. The same
    // whole-minute offset is added to the ticks and stored, so InstantTicks gets the UTC time back
    // exactly.
    const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
    const std::int64_t utcTicks = UnixEpochTicks + sinceEpoch / 100;
    return DateTime(utcTicks + offsetMinutes * 60 * TicksPerSecond, Kind::Local, offsetMinutes);
}

std::optional<DateTime> DateTime::FromParts(const Parts& p, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<DateTime> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (p.year < 1 || p.year > 9999)
        return fail("year " + std::to_string(p.year) + " is outside 1 to 9999");
    if (p.month < 1 || p.month > 12)
        return fail("month " + std::to_string(p.month) + " is outside 1 to 12");
    // Must follow the month check, because DaysInMonth uses the month as an array index.
    if (p.day < 1 || p.day > DaysInMonth(p.year, p.month)) {
        return fail("day " + std::to_string(p.day) + " does not exist in that month");
    }
    if (p.hour < 0 || p.hour > 23)
        return fail("hour " + std::to_string(p.hour) + " is outside 0 to 23");
    if (p.minute < 0 || p.minute > 59)
        return fail("minute " + std::to_string(p.minute) + " is outside 0 to 59");
    if (p.second < 0 || p.second > 59)
        return fail("second " + std::to_string(p.second) + " is outside 0 to 59");
    if (p.fractionTicks < 0 || p.fractionTicks >= TicksPerSecond)
        return fail("the fraction is not below a second");
    if (p.kind == Kind::Local && std::abs(p.offsetMinutes) > MaxOffsetMinutes) {
        return fail("the offset is beyond 14 hours");
    }
    const std::int64_t days = DaysFromCivil(p.year, p.month, p.day) - DaysBeforeYearOne;
    const std::int64_t ticks =
        days * TicksPerDay + ((p.hour * 60 + p.minute) * 60 + p.second) * TicksPerSecond + p.fractionTicks;
    // Other kinds drop any offset given, since the defaulted equality compares that field as well.
    return DateTime(ticks, p.kind, p.kind == Kind::Local ? p.offsetMinutes : 0);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, std::string* error) {
    Parts parts;
    std::size_t pos = 0;
    const auto year = ReadDigits(text, pos, 4);
    if (!year || !Expect(text, pos, '-'))
        return Fail(error, text, "expected a four-digit year and '-'");
    const auto month = ReadDigits(text, pos, 2);
    if (!month || !Expect(text, pos, '-'))
        return Fail(error, text, "expected a two-digit month and '-'");
    const auto day = ReadDigits(text, pos, 2);
    if (!day || !Expect(text, pos, 'T'))
        return Fail(error, text, "expected a two-digit day and 'T'");
    const auto hour = ReadDigits(text, pos, 2);
    if (!hour || !Expect(text, pos, ':'))
        return Fail(error, text, "expected two-digit hours and ':'");
    const auto minute = ReadDigits(text, pos, 2);
    if (!minute || !Expect(text, pos, ':'))
        return Fail(error, text, "expected two-digit minutes and ':'");
    const auto second = ReadDigits(text, pos, 2);
    if (!second)
        return Fail(error, text, "expected two-digit seconds");
    parts.year = *year;
    parts.month = *month;
    parts.day = *day;
    parts.hour = *hour;
    parts.minute = *minute;
    parts.second = *second;

    if (Expect(text, pos, '.')) {
        int digits = 0;
        std::int64_t fraction = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 7)
                return Fail(error, text, "more than seven fractional digits");
            fraction = fraction * 10 + (text[pos] - '0');
            ++pos;
        }
        if (digits == 0)
            return Fail(error, text, "expected digits after '.'");
        // Scales the digits read up to ticks: ".5" has one digit, so 5 is multiplied by ten six
        // times to 5,000,000.
        for (int i = digits; i < 7; ++i)
            fraction *= 10;
        parts.fractionTicks = fraction;
    }

    if (pos < text.size()) {
        const char sign = text[pos];
        if (sign == 'Z') {
            ++pos;
            parts.kind = Kind::Utc;
        } else if (sign == '+' || sign == '-') {
            ++pos;
            const auto offsetHours = ReadDigits(text, pos, 2);
            if (!offsetHours || !Expect(text, pos, ':'))
                return Fail(error, text, "expected an offset as hh:mm");
            const auto offsetMinutes = ReadDigits(text, pos, 2);
            if (!offsetMinutes || *offsetMinutes > 59)
                return Fail(error, text, "expected an offset as hh:mm");
            const int total = *offsetHours * 60 + *offsetMinutes;
            parts.kind = Kind::Local;
            // The sign goes on the total and not on the hours, so "-00:30" becomes -30 although
            // its hours are zero.
            parts.offsetMinutes = sign == '-' ? -total : total;
        } else {
            return Fail(error, text, "unexpected text after the time");
        }
    }
    if (pos != text.size())
        return Fail(error, text, "unexpected text after the offset");

    // FromParts gives only the bare reason; it is caught here so that Fail can put the offending
    // text in front of it.
    std::string why;
    auto value = FromParts(parts, &why);
    if (!value)
        return Fail(error, text, why);
    return value;
}

DateTime::Parts DateTime::GetParts() const {
    Parts p;
    // Whole days go to the calendar conversion and the remainder is peeled from the smallest unit
    // up: 25689 seconds leave 9 s, then 428 minutes leave 8, then 7 hours.
    const std::int64_t days = ticks_ / TicksPerDay;
    std::int64_t rest = ticks_ % TicksPerDay;
    const Civil civil = CivilFromDays(days + DaysBeforeYearOne);
    p.year = civil.year;
    p.month = civil.month;
    p.day = civil.day;
    p.fractionTicks = rest % TicksPerSecond;
    rest /= TicksPerSecond;
    p.second = static_cast<int>(rest % 60);
    rest /= 60;
    p.minute = static_cast<int>(rest % 60);
    p.hour = static_cast<int>(rest / 60);
    p.kind = kind_;
    p.offsetMinutes = offsetMinutes_;
    return p;
}

std::string DateTime::ToIsoString() const {
    const Parts p = GetParts();
    std::string out;
    // The longest form, with seven fractional digits and an offset, has 33 characters.
    out.reserve(33);
    AppendPadded(out, p.year, 4);
    out += '-';
    AppendPadded(out, p.month, 2);
    out += '-';
    AppendPadded(out, p.day, 2);
    out += 'T';
    AppendPadded(out, p.hour, 2);
    out += ':';
    AppendPadded(out, p.minute, 2);
    out += ':';
    AppendPadded(out, p.second, 2);
    if (p.fractionTicks != 0) {
        std::string fraction;
        AppendPadded(fraction, p.fractionTicks, 7);
        // Padding comes before trimming so that leading zeros keep their place: 1,230 ticks become
        // "0001230" and then "000123". A nonzero fraction keeps at least one digit.
        fraction.erase(fraction.find_last_not_of('0') + 1);
        out += '.';
        out += fraction;
    }
    if (kind_ == Kind::Utc) {
        out += 'Z';
    } else if (kind_ == Kind::Local) {
        out += offsetMinutes_ < 0 ? '-' : '+';
        // Dividing the magnitude keeps a second minus out of the digits: -90 is written "-01:30".
        const int magnitude = std::abs(offsetMinutes_);
        AppendPadded(out, magnitude / 60, 2);
        out += ':';
        AppendPadded(out, magnitude % 60, 2);
    }
    return out;
}

std::optional<int> DateTime::OffsetMinutes() const {
    switch (kind_) {
        case Kind::Local:
            return offsetMinutes_;
        case Kind::Utc:
            return 0;
        case Kind::Unspecified:
            break;
    }
    return std::nullopt;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Measured against the room left, so the sum itself can never overflow.
    const std::int64_t room = MaxTicks - ticks_;
    std::int64_t result;
    if (ticks > room) {
        result = MaxTicks;
    } else if (ticks < -ticks_) {
        // Taking 6 ticks from a value of 5 ends here: -6 is below -5, so the result is the
        // earliest date.
        result = 0;
    } else {
        result = ticks_ + ticks;
    }
    return DateTime(result, kind_, offsetMinutes_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // Clamping comes before the cast because converting an out-of-range double to an integer is
    // undefined. As a double the limit rounds up to one tick above MaxTicks, which still fits and
    // which AddTicks cuts off. Infinities end at the limits, while NaN passes through clamp and so
    // needs its own test.
    constexpr double limit = static_cast<double>(MaxTicks);
    if (std::isnan(ticks))
        return *this;
    return AddTicks(static_cast<std::int64_t>(std::clamp(ticks, -limit, limit)));
}

// Takes the offset off the wall clock: 09:00+02:00 becomes 07:00. It equals 07:00Z in ordering and
// subtraction, yet operator== tells the two apart.
std::int64_t DateTime::InstantTicks() const {
    return ticks_ -
           static_cast<std::int64_t>(kind_ == Kind::Local ? offsetMinutes_ : 0) * 60 * TicksPerSecond;
}

}  // namespace orc::game
