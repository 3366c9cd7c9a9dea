#pragma once

#include <QWidget>

#include <optional>

class QVariantAnimation;

// Holds a surface that can be dragged towards the start side (to the left in left-to-right
// languages), uncovering a red background with a white bin. Released before the threshold it
// springs back. Released past it, it asks for a removal and, as its owner chooses, either comes
// back at once, ready to show whatever takes its place, or springs back (when the removal still
// has to be confirmed). Presses taken by the surface's own buttons do not drag it.
class SwipeToRemove : public QWidget {
    Q_OBJECT

public:
    struct Style {
        double cornerRadius = 14;
        char32_t binGlyph = 0xE872;
        bool springBackAfterRemoval = false;
    };

    // Share of the width a drag must pass to ask for a removal.
    static constexpr double threshold = 0.4;

    // Takes ownership of `surface`, which fills the widget.
    SwipeToRemove(QWidget* surface, Style style, QWidget* parent = nullptr);

    // How far the surface is pulled towards the start side, in pixels.
    double swipeOffset() const { return _offset; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void removeRequested();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // +1 when the start side is on the left, -1 when it is on the right.
    double _towardsStart() const;
    void _setOffset(double offset);

    void _springBackToRest();

    QWidget* _surface;
    Style _style;
    QVariantAnimation* _springBack;
    double _offset = 0;
    std::optional<double> _pressX;
};
