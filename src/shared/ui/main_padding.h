#pragma once

#include <QWidget>

class QVBoxLayout;

// Insets a page's content: rs(horizontalPagePadding) left and right, rs(8) top and bottom, kept
// up to date as the window is resized.
class MainPadding final : public QWidget {
    Q_OBJECT

public:
    explicit MainPadding(QWidget* child, QWidget* parent = nullptr);

private:
    void _updateInsets();

    QVBoxLayout* _layout;
};
