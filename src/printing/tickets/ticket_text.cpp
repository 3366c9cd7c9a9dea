/*
 * Text helpers behind every ticket's layout, measured in code points by converting to UTF-32. The
 * padding helpers cut before they fill, so for any width of zero or more they return exactly that
 * many characters. wrap and twoColumn clean their input first, and shopHeader feeds wrapped lines
 * to a generator.
 */
#include "printing/tickets/ticket_text.h"

#include <string>

namespace tickettext {
namespace {

std::u32string characters(const QString& text) { return text.toStdU32String(); }

QString fromCharacters(const std::u32string& text) { return QString::fromStdU32String(text); }

// A negative count gives an empty string, so callers can subtract widths without checking first.
QString spaces(int count) { return QString(std::max(count, 0), QLatin1Char(' ')); }

} // namespace

QString clean(const QString& text) { return text.simplified(); }

int length(const QString& text) { return static_cast<int>(characters(text).size()); }

QString take(const QString& text, int n)
{
    const std::u32string all = characters(text);
    if (static_cast<int>(all.size()) <= n) {
        return text;
    }
    // An n below zero yields an empty string.
    return fromCharacters(all.substr(0, static_cast<std::size_t>(std::max(n, 0))));
}

QString center(const QString& text, int width)
{
    const int textLength = length(text);
    if (textLength >= width) {
        return take(text, width);
    }
    // "abc" in 8 columns leaves 5 spare columns: 2 go on the left and 3 on the right.
    const int left = (width - textLength) / 2;
    return spaces(left) + text + spaces(width - textLength - left);
}

QString padRight(const QString& text, int width)
{
    const QString cut = take(text, width);
    return cut + spaces(width - length(cut));
}

QString padLeft(const QString& text, int width)
{
    const QString cut = take(text, width);
    return spaces(width - length(cut)) + cut;
}

QStringList wrap(const QString& text, int width)
{
    const QString cleaned = clean(text);
    QStringList lines;
    if (cleaned.isEmpty()) {
        return lines;
    }
    std::u32string current;
    // clean leaves single spaces, so splitting on one space yields no empty words. At width 4, "a
    // bb cccccc" becomes "a bb", "cccc" and "cc".
    for (const QString& wordText : cleaned.split(QLatin1Char(' '))) {
        const std::u32string word = characters(wordText);
        if (static_cast<int>(word.size()) > width) {
            if (!current.empty()) {
                lines << fromCharacters(current);
                current.clear();
            }
            for (std::size_t start = 0; start < word.size();
                 start += static_cast<std::size_t>(width)) {
                lines << fromCharacters(word.substr(start, static_cast<std::size_t>(width)));
            }
        } else if (current.empty()) {
            current = word;
        } else if (static_cast<int>(current.size() + 1 + word.size()) <= width) {
            current += U' ';
            current += word;
        } else {
            lines << fromCharacters(current);
            current = word;
        }
    }
    if (!current.empty()) {
        lines << fromCharacters(current);
    }
    return lines;
}

QString twoColumn(const QString& left, const QString& right, int width)
{
    const QString cleanLeft = clean(left);
    const QString cleanRight = clean(right);
    const int rightLength = length(cleanRight);
    if (rightLength >= width) {
        return take(cleanRight, width);
    }
    // The left text keeps at most width - 1 - rightLength characters, so at least one space always
    // separates the two. "Total orders" and "12" at 32 columns give 12 characters, 18 spaces and
    // "12".
    const QString cutLeft = take(cleanLeft, width - 1 - rightLength);
    return cutLeft + spaces(width - length(cutLeft) - rightLength) + cleanRight;
}

QString divider(int width) { return QString(width, QLatin1Char('-')); }

QByteArray shopHeader(TicketGenerator& ticket, const ShopReceiptSettings& shop)
{
    const int width = ticket.columns();
    QByteArray bytes;
    for (const QString& nameLine : wrap(shop.shopName, width)) {
        bytes += ticket.textLine(nameLine, ticketstyle::centeredBold);
    }
    for (const QString& addressLine : wrap(shop.shopAddress, width)) {
        bytes += ticket.textLine(addressLine, ticketstyle::centered);
    }
    const QString mobile = clean(shop.shopMobile);
    // The phone line is left out when the mobile is blank after cleaning.
    if (!mobile.isEmpty()) {
        bytes += ticket.textLine(QStringLiteral("Phone: ") + mobile, ticketstyle::centered);
    }
    return bytes;
}

} // namespace tickettext
