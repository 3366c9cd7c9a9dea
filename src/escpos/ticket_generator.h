#pragma once

#include <QByteArray>
#include <QString>

enum class TicketAlign { left, center, right };

struct TicketStyle {
    TicketAlign align = TicketAlign::left;
    bool bold = false;

    bool operator==(const TicketStyle&) const = default;
};

// Builds the ESC/POS commands of one ticket for 80 mm paper. Each operation returns the bytes the
// caller appends to the ticket. Alignment and bold are sent only when they change, so the
// generator remembers the style of the last line; make a new generator for every ticket.
class TicketGenerator {
public:
    // Characters per line in the printer's standard font on 80 mm paper.
    static constexpr int charactersPerLine = 48;

    // ESC @: the printer's defaults; the style is left regular again.
    QByteArray reset();

    // One line of text in the given style, ended by LF. "’" and "´" become an apostrophe, "»" a
    // double quote and "•" a full stop; everything else goes out as UTF-8, because no code page
    // is selected.
    QByteArray textLine(const QString& text, TicketStyle style = {});

    // ESC d 3: prints and feeds three lines.
    QByteArray feed();

    // Five line feeds to bring the last line past the knife, then a full cut.
    QByteArray cut();

private:
    TicketStyle _style;
};
