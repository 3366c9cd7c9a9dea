#pragma once

#include "escpos/ticket_generator.h"
#include "printing/storage/shop_receipt_settings.h"

#include <QString>
#include <QStringList>

// The four styles tickets print in.
namespace ticketstyle {

inline constexpr TicketStyle leftRegular{};
inline constexpr TicketStyle leftBold{.bold = true};
inline constexpr TicketStyle centered{.align = TicketAlign::center};
inline constexpr TicketStyle centeredBold{.align = TicketAlign::center, .bold = true};

} // namespace ticketstyle

// Laying out text on the receipt grid (48 columns on 80 mm paper, 32 on 58 mm). Every width
// counts characters (code points), never bytes or UTF-16 units, so non-Latin scripts and emoji
// keep the columns straight.
namespace tickettext {

// Every run of white space, line breaks included, becomes one space; the ends are trimmed.
QString clean(const QString& text);

// The number of characters.
int length(const QString& text);

// The first n characters, or the text itself when it is not longer.
QString take(const QString& text, int n);

// Cut to width; a shorter text gets half the spare spaces (rounded down) on the left and the
// rest on the right.
QString center(const QString& text, int width);

// Cut to width, then filled with spaces on the right (padRight) or the left (padLeft).
QString padRight(const QString& text, int width);
QString padLeft(const QString& text, int width);

// The cleaned text filled into lines of at most width characters at word boundaries. A word
// longer than width starts on a line of its own and is cut into pieces of width characters.
QStringList wrap(const QString& text, int width);

// Both texts cleaned; the right one flush with the last column of a line of `width`, the left
// one cut so that at least one space stays between them. A right text of `width` characters or
// more fills the line alone.
QString twoColumn(const QString& left, const QString& right, int width);

// A line of "-".
QString divider(int width);

// The shop's lines at the top of every ticket: the name wrapped at the ticket's columns and
// centred bold, the address wrapped and centred, "Phone: " and the mobile centred when there is
// one. The printer centres them, so they are not padded.
QByteArray shopHeader(TicketGenerator& ticket, const ShopReceiptSettings& shop);

} // namespace tickettext
