#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A calendar date and time of day without a time zone, to the second.
using DateTime = std::chrono::sys_seconds;

// Reads "YYYY-MM-DD" (midnight) or "YYYY-MM-DD HH:MM:SS", the form FormatDateTime writes;
// nothing else, and no date that is not on the calendar.
std::optional<DateTime> ParseDateTime(std::string_view text);
// "YYYY-MM-DD HH:MM:SS".
std::string FormatDateTime(DateTime at);
// Whole days from `from` to `to`, truncated toward zero (negative when `to` is earlier).
long long WholeDaysBetween(DateTime from, DateTime to);

}  // namespace engine
