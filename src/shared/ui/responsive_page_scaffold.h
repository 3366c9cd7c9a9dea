#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

// The frame of a working screen: a white top bar with the title, the content below it inside
// MainPadding, and an optional floating action button at the lower right, clear of the floating
// navigation bar. The scaffold owns the content and the button.
class ResponsivePageScaffold final : public QWidget {
    Q_OBJECT

public:
    ResponsivePageScaffold(const QString& title, QWidget* child,
                           QWidget* floatingActionButton = nullptr, QWidget* parent = nullptr);

    // Space between the button and the right edge, and between it and the navigation bar.
    static constexpr int floatingActionButtonMargin = 16;
    static constexpr int topBarHeight = 56;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _applyTitleStyle();
    void _placeFloatingActionButton();

    QLabel* _title;
    QPointer<QWidget> _floatingActionButton;
};
