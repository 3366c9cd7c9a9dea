#pragma once

#include "shared/models/cart_item_model.h"

#include <QFrame>

class ElidedLabel;
class QLabel;
class QToolButton;

// One cart line: the product's name on up to two lines with the line's amount under it, and on
// the right a delete button, a minus button, the quantity and a plus button.
class CartLineTile final : public QFrame {
    Q_OBJECT

public:
    explicit CartLineTile(QWidget* parent = nullptr);

    void setLine(const CartItemPtr& line);

signals:
    void removeClicked();
    void decrementClicked();
    void incrementClicked();

private:
    CartItemPtr _line;
    ElidedLabel* _name;
    ElidedLabel* _amount;
    QLabel* _quantity;
};
