/*
 * Tests money rounding to two decimals and its screen and ticket text, and numbertext's shortest
 * number forms and its strict parsing of user text into finite doubles.
 */
#include "shared/format/money.h"
#include "shared/format/number_text.h"

#include <gtest/gtest.h>

#include <limits>

TEST(MoneyTest, RoundsHalvesAwayFromZeroInDoublePrecision)
{
    struct Case {
        double amount;
        double rounded;
    };
    // 0.125 is exact in binary and rounds away from zero to 0.13. 10.0 * 1.18 is not exactly 11.8
    // as a double but still rounds to it.
    for (const Case& c : {Case{2.345, 2.35}, Case{-2.345, -2.35}, Case{0.125, 0.13},
                          // 1.005 is stored just below 1.005, so it rounds down.
                          Case{1.005, 1.0}, Case{10.0 * 1.18, 11.8}, Case{0.0, 0.0}}) {
        EXPECT_DOUBLE_EQ(money::round2(c.amount), c.rounded) << c.amount;
    }
}

TEST(MoneyTest, TextForms)
{
    EXPECT_EQ(money::screenText(12.5), QStringLiteral("₹12.50"));
    EXPECT_EQ(money::ticketText(1250), QStringLiteral("Rs.1250.00"));
    EXPECT_EQ(money::twoDecimals(0.1 + 0.2), QStringLiteral("0.30"));
}

TEST(NumberTextTest, ShortestForms)
{
    struct Case {
        double value;
        const char* shortest;
        const char* withPoint;
        const char* wholeOrShortest;
    };
    // shortestWithPoint adds ".0" only to whole values. 0.1 + 0.2 keeps every digit in all three
    // forms, so none of them rounds.
    for (const Case& c : {Case{18, "18", "18.0", "18"}, Case{12.5, "12.5", "12.5", "12.5"},
                          Case{0.1 + 0.2, "0.30000000000000004", "0.30000000000000004",
                               "0.30000000000000004"},
                          Case{0, "0", "0.0", "0"}}) {
        EXPECT_EQ(numbertext::shortest(c.value), QLatin1String(c.shortest));
        EXPECT_EQ(numbertext::shortestWithPoint(c.value), QLatin1String(c.withPoint));
        EXPECT_EQ(numbertext::wholeOrShortest(c.value), QLatin1String(c.wholeOrShortest));
    }
}

TEST(NumberTextTest, ParsesOnlyFiniteDecimalNumbers)
{
    EXPECT_EQ(numbertext::parseFinite(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(numbertext::parseFinite(QStringLiteral("+3")), 3.0);
    EXPECT_EQ(numbertext::parseFinite(QStringLiteral("-0.5")), -0.5);
    // Refused inputs include blanks, infinities and NaN in any case, trailing text, a comma
    // decimal, a value beyond double's range, and a currency sign. Each gives nullopt rather than
    // a partial number.
    for (const char* bad : {"", "  ", "inf", "-inf", "nan", "NaN", "12abc", "1,5", "1e400", "₹5"}) {
        EXPECT_EQ(numbertext::parseFinite(QString::fromUtf8(bad)), std::nullopt) << bad;
    }
}
