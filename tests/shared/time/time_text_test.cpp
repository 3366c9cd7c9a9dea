/*
 * Checks the text forms of an Instant: the local ISO text and the business date follow the zone a
 * ScopedTimeZone holds for the test, while epoch milliseconds and the microsecond id do not depend
 * on it. Stored local ISO text is read back cut to the millisecond, and unreadable text gives
 * nullopt. One fixed instant near the end of 2024 serves most tests, and each zone case names how
 * it should read in that zone.
 */
#include "shared/time/time_text.h"

#include "support/scoped_time_zone.h"

#include <gtest/gtest.h>

using namespace std::chrono;

namespace {

// 2024-12-31T23:59:30.250000Z plus a number of microseconds.
Instant newYearsEveUtc(microseconds extra = 0us)
{
    // Arithmetic on sys_days stays exact to the microsecond. A negative extra also works:
    // newYearsEveUtc(-250ms) is exactly 23:59:30.000 UTC.
    return sys_days{2024y / December / 31} + 23h + 59min + 30s + 250ms + extra;
}

// One zone with the local ISO text and business date that newYearsEveUtc() should show in it.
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
    // Kept for the whole body, so every call below runs under c.zone.
    const ScopedTimeZone zone(c.zone);

    EXPECT_EQ(timetext::localIso(newYearsEveUtc()), QString::fromLatin1(c.localIso));
    EXPECT_EQ(timetext::businessDate(newYearsEveUtc()), QString::fromLatin1(c.businessDate));
    // Epoch milliseconds do not depend on the zone.
    EXPECT_EQ(timetext::epochMilliseconds(newYearsEveUtc()), 1735689570250);
}

// Worked offsets from 23:59:30.250 UTC: Kiritimati at +14:00 gives 13:59:30.250 on 1 January,
// Etc/GMT+12 (the sign is reversed, so UTC−12) gives 11:59:30.250 on 31 December, and Kolkata at
// +05:30 gives 05:29:30.250 on 1 January. Each case writes three fraction digits because the
// microseconds part is zero.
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
    // Adding +05:30 to 18:29 UTC gives 23:59 local. The business date must follow the local day,
    // not the UTC date or the next day.
    EXPECT_EQ(timetext::businessDate(lateEvening), QStringLiteral("2025-12-31"));
}

TEST(TimeTextTest, MicrosecondsAppearOnlyWhenNotZero)
{
    const ScopedTimeZone zone("UTC");
    // A non-zero microsecond part gives six fraction digits: 250 ms plus 7 µs is written as
    // .250007.
    EXPECT_EQ(timetext::localIso(newYearsEveUtc(7us)), QStringLiteral("2024-12-31T23:59:30.250007"));
    // A whole second still gets three digits, .000, and is never cut short.
    EXPECT_EQ(timetext::localIso(newYearsEveUtc(-250ms)), QStringLiteral("2024-12-31T23:59:30.000"));
}

TEST(TimeTextTest, MicrosecondIdIsTheDecimalEpochMicroseconds)
{
    // 1735689570250 ms × 1000 + 7 µs gives 1735689570250007, with no zone involved.
    EXPECT_EQ(timetext::microsecondId(newYearsEveUtc(7us)), QStringLiteral("1735689570250007"));
}

TEST(TimeTextTest, StoredTimesAreReadBackCutToTheMillisecond)
{
    // The stored texts are local times, so the zone is set even though the expected QDateTimes are
    // plain local values.
    const ScopedTimeZone zone("Pacific/Kiritimati");
    const struct {
        const char* stored;
        QDateTime read;
    } cases[] = {
        // Rounding would carry these into the next minute and the next day.
        {"2026-03-05T10:14:59.999999", {{2026, 3, 5}, {10, 14, 59, 999}}},
        {"2026-03-05T23:59:59.999700", {{2026, 3, 5}, {23, 59, 59, 999}}},
        {"2026-03-05T23:59:59.999", {{2026, 3, 5}, {23, 59, 59, 999}}},
        {"2026-03-05T08:00:00.000", {{2026, 3, 5}, {8, 0}}},
    };
    // Each stored value is cut, not rounded: .999999 reads as 10:14:59.999 and not as
    // 10:15:00.000.
    for (const auto& c : cases) {
        EXPECT_EQ(timetext::readLocalIso(QString::fromLatin1(c.stored)), c.read) << c.stored;
    }
    // What the program writes at the last microsecond of a day reads back on that day.
    const Instant lastMicrosecond = sys_days{2026y / March / 5} + 24h - 14h - 1us;
    EXPECT_EQ(timetext::readLocalIso(timetext::localIso(lastMicrosecond)),
              QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999)));

    // An empty string, words, month 13 and a different layout each give nullopt rather than a
    // guessed time.
    for (const char* unreadable :
         {"", "yesterday", "2026-13-05T10:00:00.000", "05/03/2026 10:00"}) {
        EXPECT_EQ(timetext::readLocalIso(QString::fromLatin1(unreadable)), std::nullopt)
            << unreadable;
    }
}
