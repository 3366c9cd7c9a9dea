#pragma once

#include "escpos/text_line_raster.h"
#include "escpos/ticket_format.h"
#include "escpos/ticket_style.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Builds the ESC/POS commands of one ticket in one printer's format. Each operation returns the
// bytes the caller appends to the ticket. Alignment and bold are sent only when they change, so
// the generator remembers the style of the last line; make a new generator for every ticket.
class TicketGenerator {
public:
    explicit TicketGenerator(TicketFormat format);

    // Characters per line on this ticket's paper.
    int columns() const { return _format.columns(); }

    // ESC @: the printer's defaults; the style is left regular again.
    QByteArray reset();

    // One line of text in the given style. "’" and "´" become an apostrophe, "»" a double quote
    // and "•" a full stop. A line of printable ASCII goes out as text ended by LF; any other line
    // is drawn and sent as an image when the format asks for it, else as UTF-8 text (no code page
    // is selected).
    QByteArray textLine(const QString& text, TicketStyle style = {});

    // ESC d 3: prints and feeds three lines.
    QByteArray feed();

    // Five line feeds to bring the last line past the knife, then a full cut.
    QByteArray cut();

    // GS ( k: a QR code (model 2, error correction M, modules of 6 dots) holding `data`, centred.
    QByteArray qrCode(const QByteArray& data);

    // ESC p m 25 250: opens the cash drawer on the pin (m 0 for pin 2, 1 for pin 5) with a pulse
    // of 50 ms; nothing without a drawer.
    static QByteArray drawerPulse(CashDrawer drawer);

    // GS v 0: a Format_Mono image whose pixel index 1 is black, printed at normal density.
    static QByteArray rasterImage(const QImage& image);

    // Whether every character is printable ASCII (space to "~").
    static bool isPrintableAscii(const QString& text);

private:
    TicketFormat _format;
    TextLineRaster _raster;
    TicketStyle _style;
};
