#pragma once

// The paper a printer is loaded with. Both widths print 12 dots per column in the printer's
// standard font.
enum class PaperWidth { mm80, mm58 };

// How a line holding characters outside printable ASCII reaches the printer. Most receipt
// printers cannot decode UTF-8, so such lines are drawn and sent as images unless the printer is
// known to read UTF-8.
enum class NonAsciiText { image, utf8 };

// The connector pin of the printer's drawer port that a cash drawer hangs on, if any.
enum class CashDrawer { none, pin2, pin5 };

// How one printer's tickets are laid out and encoded, and the drawer they open.
struct TicketFormat {
    PaperWidth paper = PaperWidth::mm80;
    NonAsciiText nonAsciiText = NonAsciiText::image;
    CashDrawer drawer = CashDrawer::none;

    // Characters per line: 48 on 80 mm paper, 32 on 58 mm.
    constexpr int columns() const { return paper == PaperWidth::mm58 ? 32 : 48; }
    // Printable dots per line: 576 on 80 mm paper, 384 on 58 mm.
    constexpr int dots() const { return paper == PaperWidth::mm58 ? 384 : 576; }

    bool operator==(const TicketFormat&) const = default;
};
