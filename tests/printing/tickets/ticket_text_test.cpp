/*
 * Table-driven checks of the ticket text helpers, which measure width in code points rather than
 * UTF-16 units. `wrap` breaks at word boundaries, collapses runs of whitespace and cuts words
 * longer than the line. `center` and the pad functions fill or truncate to an exact width.
 * `twoColumn` always yields one line of the full width, however long either side is.
 */
#include "printing/tickets/ticket_text.h"

#include <gtest/gtest.h>

using namespace tickettext;

TEST(TicketTextTest, WrapsAtWordsAndCutsWordsLongerThanTheLine)
{
    struct Case {
        QString text;
        int width;
        QStringList lines;
    };
    const Case cases[] = {
        {"", 10, {}},
        {" \n\t ", 10, {}},
        {"one two three", 7, {"one two", "three"}},
        {"one  two\nthree", 13, {"one two three"}},
        {"ab abcdefghij cd", 4, {"ab", "abcd", "efgh", "ij", "cd"}},
        {"abcdefgh", 4, {"abcd", "efgh"}},
        // Widths count code points: four two-unit emoji fit in four columns.
        {"🍵🍵🍵🍵 🍵", 4, {"🍵🍵🍵🍵", "🍵"}},
        {"नमस्ते दुनिया", 6, {"नमस्ते", "दुनिया"}},
        {"Tavrin Corner Store and Daily Needs Supermarket of Pune",
         48,
         {"Tavrin Corner Store and Daily Needs Supermarket", "of Pune"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(wrap(c.text, c.width), c.lines);
    }
}

TEST(TicketTextTest, CentresAndPadsByCodePoints)
{
    // Five columns of padding split as two on the left and three on the right: the odd column goes
    // to the right.
    EXPECT_EQ(center("abc", 8), "  abc   ");
    EXPECT_EQ(center("abcdefghij", 8), "abcdefgh");
    EXPECT_EQ(center("🍵", 4), " 🍵  ");
    EXPECT_EQ(padRight("日本", 4), "日本  ");
    EXPECT_EQ(padLeft("abcdef", 4), "abcd");
    EXPECT_EQ(take("🍵🍵🍵", 2), "🍵🍵");
}

TEST(TicketTextTest, TwoColumnsAlwaysMakeOneFullLine)
{
    const QString right40(40, QLatin1Char('r'));
    const QString right50(50, QLatin1Char('r'));
    struct Case {
        QString left;
        QString right;
        QString line;
    };
    const Case cases[] = {
        {"Total", "Rs.10.00", "Total" + QString(35, ' ') + "Rs.10.00"},
        {" Sub\n total ", " Rs.1.00 ", "Sub total" + QString(32, ' ') + "Rs.1.00"},
        {QString(45, 'l'), "Rs.10.00", QString(39, 'l') + " Rs.10.00"},
        {"Label", right40, "Label" + QString(3, ' ') + right40},
        {"Label", right50, QString(48, 'r')},
        {"Label", QString(47, 'r'), " " + QString(47, 'r')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(twoColumn(c.left, c.right, 48), c.line);
    }
}
