#pragma once

#include "shared/models/payment.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

// What the "Payment" dialog is asked for: the bill's total, and the shop's UPI ID (empty when
// it takes no UPI) and name for the payment link.
struct PaymentRequest {
    double total = 0;
    QString upiId;
    QString shopName;
};

// "Payment": the total and one choice of Cash, UPI (only with a UPI ID), Card or Other. Cash
// takes the amount received, typed or tapped from the quick amounts, and shows the change as it
// is typed; UPI shows the payment link's QR code for the customer to scan. "Confirm" closes with
// confirmedCode unless the cash received is short; "Cancel" dismisses it.
class PaymentDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int confirmedCode = 2;

    PaymentDialog(const PaymentRequest& request, QWidget* parent = nullptr);

    // The payment confirmed, once the dialog closed with confirmedCode.
    std::optional<Payment> payment() const { return _payment; }

private:
    QWidget* _buildMethods();
    QWidget* _buildCashPage();
    QWidget* _buildUpiPage();
    PaymentMethod _method() const;
    void _showMethod();
    // The change for the amount typed, or why it is refused.
    void _showChange();
    void _showChangeLine(const QString& text, bool refused);
    void _confirm();

    PaymentRequest _request;
    QButtonGroup* _methods = nullptr;
    QStackedWidget* _pages = nullptr;
    QWidget* _cashPage = nullptr;
    QWidget* _upiPage = nullptr;
    QWidget* _nothingToEnter = nullptr;
    QLineEdit* _received = nullptr;
    QLabel* _change = nullptr;
    std::optional<Payment> _payment;
};
