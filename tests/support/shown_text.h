#pragma once

#include <QLabel>
#include <QTextDocument>

// What a person reads of `text` drawn in `format`: markup is read as such, plain text as typed.
inline QString shownText(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    const bool markup =
        format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    if (!markup) {
        return text;
    }
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

inline QString shownText(const QLabel& label)
{
    return shownText(label.text(), label.textFormat());
}
