#pragma once

#include <QWidget>

class QBoxLayout;

// Two cards side by side when there is room (6:4 of the width, 320 high), else one above the
// other (280 high each), 14 apart either way.
class AdaptiveCardPair final : public QWidget {
    Q_OBJECT

public:
    AdaptiveCardPair(QWidget* first, QWidget* second, QWidget* parent = nullptr);

    static bool isSideBySide(int availableWidth) { return availableWidth > 900; }

    static constexpr int sideBySideHeight = 320;
    static constexpr int stackedHeight = 280;
    static constexpr int spacing = 14;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _arrange(int availableWidth);

    QWidget* _first;
    QWidget* _second;
    QBoxLayout* _layout;
};
