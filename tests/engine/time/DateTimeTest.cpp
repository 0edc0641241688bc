// Dates as the daily reward reads, writes and compares them.
#include <gtest/gtest.h>

#include "engine/time/DateTime.h"
#include "support/CaseName.h"

namespace {

using engine::DateTime;
using engine::ParseDateTime;

// A date without a time reads as midnight, so the written form is longer than the text that went
// in. Reading that longer form back has to give an equal value.
TEST(DateTime, WrittenFormsReadBack) {
    std::optional<DateTime> date = ParseDateTime("2026-12-17");
    ASSERT_TRUE(date);
    EXPECT_EQ(engine::FormatDateTime(*date), "2026-12-17 00:00:00");
    std::optional<DateTime> again = ParseDateTime(engine::FormatDateTime(*date));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *date);
    // 29 February is accepted because 2024 is a leap year, and the three parts of the time all
    // differ, so swapping two of them would show.
    std::optional<DateTime> evening = ParseDateTime("2024-02-29 23:59:58");
    ASSERT_TRUE(evening);
    EXPECT_EQ(engine::FormatDateTime(*evening), "2024-02-29 23:59:58");
}

struct Unreadable {
    const char* name;
    const char* text;
};
class UnreadableDate : public ::testing::TestWithParam<Unreadable> {};

// Refusal is an empty optional, so a caller has to test the result before dereferencing it.
TEST_P(UnreadableDate, IsRefused) {
    EXPECT_FALSE(ParseDateTime(GetParam().text)) << GetParam().text;
}

// "+026-12-17" has the right length and fails only on its sign, which a lenient number parser
// would take. 24:00:00 is one past the last hour, and 2025-02-29 is well formed but 2025 has no
// such day.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableDate,
    ::testing::Values(Unreadable{"Empty", ""}, Unreadable{"Words", "yesterday!"},
                      Unreadable{"NoSuchDay", "2026-02-30"},
                      Unreadable{"NoSuchMonth", "2026-13-01"}, Unreadable{"Signed", "+026-12-17"},
                      Unreadable{"Slashes", "2026/12/17"}, Unreadable{"ShortYear", "26-12-17"},
                      Unreadable{"TimeWithoutSpace", "2026-12-17T10:00:00"},
                      Unreadable{"HourTooLate", "2026-12-17 24:00:00"},
                      Unreadable{"Trailing", "2026-12-17 10:00:00Z"},
                      Unreadable{"NotLeap", "2025-02-29"}),
    testing_support::CaseName());

struct DaysCase {
    const char* name;
    const char* from;
    const char* to;
    long long days;
};
class WholeDays : public ::testing::TestWithParam<DaysCase> {};

// The count runs from the first date to the second, so it is negative when the first is later.
// Both texts must parse, since the optionals are dereferenced unchecked.
TEST_P(WholeDays, AreTruncatedTowardZero) {
    EXPECT_EQ(
        engine::WholeDaysBetween(*ParseDateTime(GetParam().from), *ParseDateTime(GetParam().to)),
        GetParam().days);
}

// LessThanADay spans 14 hours and BackwardsLessThanADay minus 10; both give 0, where rounding down
// would make the second -1.
INSTANTIATE_TEST_SUITE_P(
    Table, WholeDays,
    ::testing::Values(DaysCase{"SameDay", "2026-12-17", "2026-12-17", 0},
                      DaysCase{"NextDay", "2026-12-16", "2026-12-17", 1},
                      DaysCase{"OverAMonthEnd", "2026-11-30", "2026-12-02", 2},
                      DaysCase{"OverALeapDay", "2024-02-28", "2024-03-01", 2},
                      DaysCase{"LessThanADay", "2026-12-16 10:00:00", "2026-12-17", 0},
                      DaysCase{"BackwardsLessThanADay", "2026-12-17 10:00:00", "2026-12-17", 0},
                      DaysCase{"Backwards", "2026-12-18", "2026-12-17", -1}),
    testing_support::CaseName());

}  // namespace
