#pragma once

#include "shared/billing/tax_calculation.h"

#include <QWidget>

class BusySpinner;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

// The bottom of the cart: subtotal, tax and a divider when tax is on, the total, and the button
// that prints the bill (or, while an order is edited, updates and reprints it).
class CartFooter final : public QWidget {
    Q_OBJECT

public:
    // What the footer shows, as the counter's state and the tax settings give it.
    struct Figures {
        // The cart's bill: the tax rows show when its tax is on.
        TaxCalculation bill;
        // The Subtotal row shows the cart's total as it is, unrounded, in two decimals.
        double cartTotal = 0;
        // The rate the tax row names: as configured or stored, before the bill's 0..100 limit.
        double namedPercentage = 0;
        bool editing = false;
        bool printing = false;
        bool cartEmpty = true;
    };

    explicit CartFooter(QWidget* parent = nullptr);

    void render(const Figures& figures);

signals:
    void printClicked();

private:
    QWidget* _buildPrintButton();

    QWidget* _taxRows;
    QLabel* _taxLabel;
    QLabel* _subtotal;
    QLabel* _tax;
    QLabel* _total;
    QPushButton* _print = nullptr;
    QStackedWidget* _printIcon = nullptr;
    QLabel* _printGlyph = nullptr;
    BusySpinner* _spinner = nullptr;
    QLabel* _printLabel = nullptr;
};
