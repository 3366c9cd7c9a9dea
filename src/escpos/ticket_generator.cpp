#include "escpos/ticket_generator.h"

#include <initializer_list>
#include <iterator>

namespace {

constexpr char esc = 0x1B;
constexpr char fs = 0x1C;
constexpr char gs = 0x1D;
constexpr char lf = 0x0A;

QByteArray command(std::initializer_list<char> bytes)
{
    return QByteArray(std::data(bytes), static_cast<qsizetype>(bytes.size()));
}

char alignmentCode(TicketAlign align)
{
    switch (align) {
    case TicketAlign::left:
        return 0x30;
    case TicketAlign::center:
        return 0x31;
    case TicketAlign::right:
        return 0x32;
    }
    Q_UNREACHABLE();
}

QByteArray encodeText(QString text)
{
    text.replace(QChar(u'’'), QLatin1Char('\''))
        .replace(QChar(u'´'), QLatin1Char('\''))
        .replace(QChar(u'»'), QLatin1Char('"'))
        .replace(QChar(u'•'), QLatin1Char('.'));
    return text.toUtf8();
}

} // namespace

QByteArray TicketGenerator::reset()
{
    _style = TicketStyle{};
    return command({esc, '@'});
}

QByteArray TicketGenerator::textLine(const QString& text, TicketStyle style)
{
    // ESC $ 0 0: start at the left margin whatever the previous line left behind.
    QByteArray bytes = command({esc, '$', 0, 0});
    if (style.align != _style.align) {
        bytes += command({esc, 'a', alignmentCode(style.align)});
    }
    if (style.bold != _style.bold) {
        bytes += command({esc, 'E', style.bold ? char(1) : char(0)});
    }
    // FS .: leave Kanji mode, which some printers start in, so UTF-8 bytes print as they are.
    bytes += command({fs, '.'});
    bytes += encodeText(text);
    bytes += lf;
    _style = style;
    return bytes;
}

QByteArray TicketGenerator::feed() { return command({esc, 'd', 3}); }

QByteArray TicketGenerator::cut() { return QByteArray(5, lf) + command({gs, 'V', 0x30}); }
