/*
 * Converts between fixed-width date text and second-precision time points, and counts days between
 * them. ParseDateTime checks the length before anything else, because the helpers index fixed
 * positions without bounds checks of their own. Failures pass up as -1 from Digits and as an empty
 * optional from the rest.
 */
#include "engine/time/DateTime.h"

#include <fmt/format.h>

namespace engine {

namespace {

// The digits at text[at, at + count) as a number, or -1 when any is not a digit.
int Digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        // Signs and spaces fail here too, so -1 cannot be confused with a parsed value.
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<std::chrono::sys_days> ParseDate(std::string_view text) {
    if (text[4] != '-' || text[7] != '-') return std::nullopt;
    int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0) return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(year),
                                     std::chrono::month(static_cast<unsigned>(month)),
                                     std::chrono::day(static_cast<unsigned>(day))};
    // Catches days that pass the digit test but do not exist: 2023-02-29 is refused, 2024-02-29 is
    // accepted.
    if (!date.ok()) return std::nullopt;
    return std::chrono::sys_days(date);
}

std::optional<std::chrono::seconds> ParseTimeOfDay(std::string_view text) {
    if (text[2] != ':' || text[5] != ':') return std::nullopt;
    int hours = Digits(text, 0, 2), minutes = Digits(text, 3, 2), seconds = Digits(text, 6, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return std::nullopt;
    return std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           std::chrono::seconds(seconds);
}

}  // namespace

std::optional<DateTime> ParseDateTime(std::string_view text) {
    constexpr size_t kDate = 10, kDateTime = 19;
    if (text.size() != kDate && text.size() != kDateTime) return std::nullopt;
    std::optional<std::chrono::sys_days> date = ParseDate(text);
    if (!date) return std::nullopt;
    if (text.size() == kDate) return DateTime(*date);
    if (text[kDate] != ' ') return std::nullopt;
    // With 19 characters in total, the part after the space is exactly the 8 that ParseTimeOfDay
    // indexes.
    std::optional<std::chrono::seconds> timeOfDay = ParseTimeOfDay(text.substr(kDate + 1));
    if (!timeOfDay) return std::nullopt;
    return DateTime(*date) + *timeOfDay;
}

std::string FormatDateTime(DateTime at) {
    // Floor, not truncation, keeps the time of day non-negative before 1970: one second before the
    // epoch gives 1969-12-31 23:59:59.
    std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(at);
    std::chrono::year_month_day date(day);
    std::chrono::hh_mm_ss timeOfDay(at - day);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       timeOfDay.hours().count(), timeOfDay.minutes().count(),
                       timeOfDay.seconds().count());
}

long long WholeDaysBetween(DateTime from, DateTime to) {
    // Counts full 24-hour spans, not calendar dates: 23:00 to 01:00 the next day is 0, and 47
    // hours is 1.
    return std::chrono::duration_cast<std::chrono::days>(to - from).count();
}

}  // namespace engine
