#include "shared/time/time_text.h"

#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

// 2024-12-31T23:59:30.250000Z plus a number of microseconds.
Instant newYearsEveUtc(microseconds extra = 0us)
{
    return sys_days{2024y / December / 31} + 23h + 59min + 30s + 250ms + extra;
}

struct ZoneCase {
    const char* zone;
    const char* localIso;
    const char* businessDate;
};

} // namespace

class TimeTextInZone : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(TimeTextInZone, LocalTextsFollowTheZone)
{
    const ZoneCase& c = GetParam();
    const ScopedTimeZone zone(c.zone);

    EXPECT_EQ(timetext::localIso(newYearsEveUtc()), QString::fromLatin1(c.localIso));
    EXPECT_EQ(timetext::businessDate(newYearsEveUtc()), QString::fromLatin1(c.businessDate));
    // Epoch milliseconds do not depend on the zone.
    EXPECT_EQ(timetext::epochMilliseconds(newYearsEveUtc()), 1735689570250);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, TimeTextInZone,
    ::testing::Values(ZoneCase{"UTC", "2024-12-31T23:59:30.250", "2024-12-31"},
                      // 14 hours ahead: already the next year locally.
                      ZoneCase{"Pacific/Kiritimati", "2025-01-01T13:59:30.250", "2025-01-01"},
                      // 12 hours behind.
                      ZoneCase{"Etc/GMT+12", "2024-12-31T11:59:30.250", "2024-12-31"},
                      ZoneCase{"Asia/Kolkata", "2025-01-01T05:29:30.250", "2025-01-01"}));

TEST(TimeTextTest, LastMinuteOfTheYearStaysOnItsLocalDay)
{
    const ScopedTimeZone zone("Asia/Kolkata");
    // 23:59 on 31 December in Kolkata is 18:29 UTC.
    const Instant lateEvening = sys_days{2025y / December / 31} + 18h + 29min;
    EXPECT_EQ(timetext::businessDate(lateEvening), QStringLiteral("2025-12-31"));
}

TEST(TimeTextTest, MicrosecondsAppearOnlyWhenNotZero)
{
    const ScopedTimeZone zone("UTC");
    EXPECT_EQ(timetext::localIso(newYearsEveUtc(7us)), QStringLiteral("2024-12-31T23:59:30.250007"));
    EXPECT_EQ(timetext::localIso(newYearsEveUtc(-250ms)), QStringLiteral("2024-12-31T23:59:30.000"));
}

TEST(TimeTextTest, MicrosecondIdIsTheDecimalEpochMicroseconds)
{
    EXPECT_EQ(timetext::microsecondId(newYearsEveUtc(7us)), QStringLiteral("1735689570250007"));
}
