/*
 * ElidedText::lines wraps text with QTextLayout and keeps each line until the last one allowed,
 * which takes all the remaining text, cut with an ellipsis on the right. ElidedLabel keeps the
 * whole text in _fullText and reruns lines whenever the text, size or font changes, showing the
 * result as plain text.
 */
#include "shared/ui/elided_text.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace ElidedText {

QString lines(const QString& text, const QFont& font, int width, int maxLines)
{
    // Newlines become spaces so that only wrapping decides where lines break, and the text's own
    // line breaks cannot add lines.
    const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextOption option;
    // A word wider than the line is broken anywhere rather than left to overflow.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(flat, font);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList result;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A zero or negative width, as from a label not yet sized, is raised to 1 so that the
        // layout still produces lines.
        line.setLineWidth(std::max(width, 1));
        // With maxLines set to 2, the first line is kept as wrapped and the second takes
        // everything else, elided if it does not fit. With maxLines at 0 or below this test never
        // matches, so every line is kept.
        if (result.size() == maxLines - 1) {
            // Everything from here on shares the last line.
            result.append(QFontMetrics(font).elidedText(flat.mid(line.textStart()).trimmed(),
                                                        Qt::ElideRight, width));
            break;
        }
        // Trimming removes the space that wrapping leaves at the end of a line.
        result.append(flat.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return result.join(QLatin1Char('\n'));
}

} // namespace ElidedText

ElidedLabel::ElidedLabel(int maxLines, QWidget* parent)
    : QLabel(parent)
    , _maxLines(maxLines)
{
    // An Ignored horizontal policy lets the layout give the label less width than its text would
    // need.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setFullText(const QString& text)
{
    // Unchanged text skips both the accessible-name update and the relayout.
    if (text == _fullText) {
        return;
    }
    _fullText = text;
    setAccessibleName(text);
    _relayout();
}

// A width of zero stops long text from setting a minimum width, while the height stays QLabel's
// own.
QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    _relayout();
}

bool ElidedLabel::event(QEvent* event)
{
    // A tooltip set as text would show a name such as "<b>Deals</b>" as markup.
    if (event->type() == QEvent::ToolTip && !_fullText.isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           Qt::convertFromPlainText(_fullText, Qt::WhiteSpaceNormal), this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        _relayout();
    }
}

void ElidedLabel::_relayout()
{
    const QString shown = ElidedText::lines(_fullText, font(), contentsRect().width(), _maxLines);
    // setText and updateGeometry run only when the shown lines change, so a resize that keeps the
    // same lines does not ask for layout again.
    if (shown != text()) {
        setText(shown);
        updateGeometry();
    }
}
