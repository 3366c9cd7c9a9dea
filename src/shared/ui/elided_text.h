#pragma once

#include <QLabel>

class QFont;

namespace ElidedText {
// `text` wrapped at `width` into at most `maxLines` lines joined by '\n'; the last line ends in an
// ellipsis when the text does not fit.
QString lines(const QString& text, const QFont& font, int width, int maxLines);
} // namespace ElidedText

// A label that wraps its text into at most a few lines and cuts the rest with an ellipsis. It
// takes the width its layout gives it and never asks for more, so a very long text cannot push
// its neighbours out of view. Screen readers and the tooltip get the whole text.
class ElidedLabel final : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLabel(int maxLines, QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return _fullText; }

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _relayout();

    int _maxLines;
    QString _fullText;
};
