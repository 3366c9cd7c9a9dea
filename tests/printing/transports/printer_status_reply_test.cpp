/*
 * Checks the two halves of the printer status exchange: the bytes sent to ask for the cover state
 * and then the paper state, and how readinessFrom turns the printer's reply bytes into a
 * PrinterReadiness. Replies are plain byte strings, so the tests need no printer or transport.
 */
#include "printing/transports/printer_status_reply.h"

#include <gtest/gtest.h>

TEST(PrinterStatusReplyTest, AsksForTheCoverThenThePaper)
{
    EXPECT_EQ(printerstatus::request().toHex(' '), "10 04 02 10 04 04");
}

TEST(PrinterStatusReplyTest, ReadsTheCoverAndPaperBitsOfValidAnswersOnly)
{
    // One reply as the transport would hand it over, named so a failing case can be told apart
    // from the others.
    struct Case {
        const char* name;
        QByteArray answers;
        PrinterReadiness readiness;
    };
    // The expectations follow from the case names. A cover problem wins over a paper end. A paper
    // near its end alone still counts as ready. A reply byte whose fixed bits are wrong is
    // ignored, while the other byte is still read. An empty or one-byte reply falls back to what
    // the bytes present say.
    const Case cases[] = {
        {"no answer", "", PrinterReadiness::ready},
        {"all well", "\x12\x12", PrinterReadiness::ready},
        {"paper end", "\x12\x72", PrinterReadiness::paperOut},
        {"paper end and near end", "\x12\x7E", PrinterReadiness::paperOut},
        {"paper near its end", "\x12\x1E", PrinterReadiness::ready},
        {"only one of the paper end bits", "\x12\x32", PrinterReadiness::ready},
        {"cover open", "\x16\x12", PrinterReadiness::coverOpen},
        {"cover open before paper end", "\x16\x7E", PrinterReadiness::coverOpen},
        {"only the cover answered", "\x16", PrinterReadiness::coverOpen},
        {"fixed bits broken in the cover answer", "\x17\x12", PrinterReadiness::ready},
        {"bit 7 set in the paper answer", "\x12\xF2", PrinterReadiness::ready},
        {"bit 4 clear in the paper answer", "\x12\x62", PrinterReadiness::ready},
        {"garbage cover answer, valid paper end", "\xFF\x72", PrinterReadiness::paperOut},
        {"zero bytes", QByteArray(2, '\0'), PrinterReadiness::ready},
    };
    for (const Case& c : cases) {
        // Puts the case name on every failure reported inside this iteration, since all cases
        // share one EXPECT line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printerstatus::readinessFrom(c.answers), c.readiness);
    }
}
