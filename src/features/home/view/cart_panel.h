#pragma once

#include "features/home/view/cart_footer.h"

#include <QFrame>
#include <QList>

class CartLineTile;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SwipeToRemove;
struct PosState;
struct TaxSettings;

// The right side of the counter: the header ("Cart", the number of pieces, "Cancel editing" and
// "Clear"), the cart's lines or an empty-cart notice, and the footer with the totals and the
// print button. Line signals carry the line's position in the cart.
class CartPanel final : public QFrame {
    Q_OBJECT

public:
    explicit CartPanel(QWidget* parent = nullptr);

    // `tax` is the tax the footer's bill applies.
    void render(const PosState& state, const TaxSettings& tax);

signals:
    void incrementClicked(int index);
    void decrementClicked(int index);
    void removeClicked(int index);
    void clearClicked();
    void cancelEditingClicked();
    void printClicked();

private:
    QWidget* _buildHeader();
    QWidget* _buildEmptyNotice();
    QWidget* _buildLineList();
    void _showLineCount(qsizetype count);

    struct Line {
        SwipeToRemove* swipe;
        CartLineTile* tile;
    };

    QLabel* _pieces = nullptr;
    QToolButton* _cancelEditing = nullptr;
    QPushButton* _clear = nullptr;
    QStackedWidget* _body = nullptr;
    QWidget* _emptyNotice = nullptr;
    QVBoxLayout* _linesLayout = nullptr;
    QWidget* _lineList = nullptr;
    QList<Line> _lines;
    CartFooter* _footer = nullptr;
};
