#include "escpos/ticket_generator.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr TicketStyle leftRegular{};
constexpr TicketStyle leftBold{.bold = true};
constexpr TicketStyle centered{.align = TicketAlign::center};
constexpr TicketStyle centeredBold{.align = TicketAlign::center, .bold = true};
constexpr TicketStyle right{.align = TicketAlign::right};

struct TicketCase {
    const char* name;
    // Runs operations on a fresh generator; the bytes of the last ones are compared.
    std::function<QByteArray(TicketGenerator&)> operations;
    const char* expectedHex;
};

const TicketCase ticketCases[] = {
    {"reset", [](TicketGenerator& t) { return t.reset(); }, "1b40"},
    {"left regular line after reset has no style command",
     [](TicketGenerator& t) {
         t.reset();
         return t.textLine(QStringLiteral("Hi"), leftRegular);
     },
     "1b240000 1c2e 4869 0a"},
    {"centred bold line after reset sets both",
     [](TicketGenerator& t) {
         t.reset();
         return t.textLine(QStringLiteral("Hi"), centeredBold);
     },
     "1b240000 1b6131 1b4501 1c2e 4869 0a"},
    {"second line in the same style repeats no style command",
     [](TicketGenerator& t) {
         t.textLine(QStringLiteral("A"), centeredBold);
         return t.textLine(QStringLiteral("B"), centeredBold);
     },
     "1b240000 1c2e 42 0a"},
    {"only bold changes",
     [](TicketGenerator& t) {
         t.textLine(QStringLiteral("A"), leftBold);
         return t.textLine(QStringLiteral("B"), leftRegular);
     },
     "1b240000 1b4500 1c2e 42 0a"},
    {"only alignment changes",
     [](TicketGenerator& t) {
         t.textLine(QStringLiteral("A"), centered);
         return t.textLine(QStringLiteral("B"), right);
     },
     "1b240000 1b6132 1c2e 42 0a"},
    {"back to left from centre",
     [](TicketGenerator& t) {
         t.textLine(QStringLiteral("A"), centered);
         return t.textLine(QStringLiteral("B"), leftRegular);
     },
     "1b240000 1b6130 1c2e 42 0a"},
    {"empty text keeps the frame",
     [](TicketGenerator& t) { return t.textLine(QString(), leftBold); }, "1b240000 1b4501 1c2e 0a"},
    {"reset forgets the style of earlier lines",
     [](TicketGenerator& t) {
         t.textLine(QStringLiteral("A"), centeredBold);
         t.reset();
         return t.textLine(QStringLiteral("B"), leftRegular);
     },
     "1b240000 1c2e 42 0a"},
    {"typographic marks become ASCII, the rupee sign stays UTF-8",
     [](TicketGenerator& t) { return t.textLine(QStringLiteral("’´»•₹é")); },
     "1b240000 1c2e 2727222e e282b9 c3a9 0a"},
    {"feed", [](TicketGenerator& t) { return t.feed(); }, "1b6403"},
    {"cut", [](TicketGenerator& t) { return t.cut(); }, "0a0a0a0a0a 1d5630"},
};

QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

} // namespace

TEST(TicketGeneratorTest, WritesTheExactBytesOfEachOperation)
{
    for (const TicketCase& ticketCase : ticketCases) {
        SCOPED_TRACE(ticketCase.name);
        TicketGenerator generator;
        EXPECT_EQ(ticketCase.operations(generator).toHex(' '),
                  fromHex(ticketCase.expectedHex).toHex(' '));
    }
}
