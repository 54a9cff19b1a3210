/*
 * Tests the two formatters for score rows. FormatScoreDateTime takes an OLE day count and a
 * fraction of a day and returns "yyyy/MM/dd hh:mm:ss", rounded to the second. It returns a hyphen
 * pattern for day counts past the largest accepted value or for NaN. FormatScorePoints groups
 * digits in threes with commas, keeping a leading minus, across the whole int32 range.
 */
#include <gtest/gtest.h>

#include <limits>

#include "scores/score_display.h"

namespace tessary {
namespace {

TEST(FormatScoreDateTime, OleDateAndDayFraction) {
    struct Case {
        double date, time;
        const char* shown;
    };
    // The second case is the same time as stored in the file with a limited number of digits, and
    // it must show the same second. Day 0 and negative day counts are valid.
    const Case cases[] = {
        {36707, 59005.0 / 86400.0, "2000/06/30 16:23:25"},
        {36707, 0.682928240740741, "2000/06/30 16:23:25"},  // as read back from the file
        {0, 0, "1899/12/30 00:00:00"},
        {1, 1.0 / 86400.0, "1899/12/31 00:00:01"},
        {2958465, 86399.0 / 86400.0, "9999/12/31 23:59:59"},
        {-657434, 0.5, "0100/01/01 12:00:00"},
        {45000, 0.99999999, "2023/03/15 00:00:00"},  // rounds to the whole second
        {2958466, 0, "----/--/-- --:--:--"},
        {std::numeric_limits<double>::quiet_NaN(), 0, "----/--/-- --:--:--"},
    };
    // The expected text is printed with a failure, so it shows which case failed.
    for (const Case& c : cases)
        EXPECT_EQ(FormatScoreDateTime(c.date, c.time), QString::fromUtf8(c.shown)) << c.shown;
}

TEST(FormatScorePoints, GroupsOfThreeWithCommas) {
    struct Case {
        int32_t points;
        const char* shown;
    };
    // The int32 minimum is included because its magnitude doesn't fit in an int32, so the sign and
    // the digits must still come out right.
    const Case cases[] = {{0, "0"},
                          {7, "7"},
                          {999, "999"},
                          {1000, "1,000"},
                          {123456, "123,456"},
                          {-1234567, "-1,234,567"},
                          {-10, "-10"},
                          {std::numeric_limits<int32_t>::max(), "2,147,483,647"},
                          {std::numeric_limits<int32_t>::min(), "-2,147,483,648"}};
    for (const Case& c : cases) EXPECT_EQ(FormatScorePoints(c.points), QString::fromUtf8(c.shown));
}

}  // namespace
}  // namespace tessary
