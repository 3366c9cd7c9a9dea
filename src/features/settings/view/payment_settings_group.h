#pragma once

#include <QWidget>

class QLineEdit;
class ToggleSwitch;
struct SettingsState;

// The "Payments" group of Store Settings: whether the counter asks how a bill was paid, the
// shop's UPI ID, and whether bills carry a UPI QR code, offered only while an ID is typed. Filled
// once from the settings; the dialog reads it when saving.
class PaymentSettingsGroup final : public QWidget {
    Q_OBJECT

public:
    PaymentSettingsGroup(const SettingsState& state, QWidget* parent = nullptr);

    bool askForPayment() const;
    QString upiId() const;
    bool printUpiQr() const;

private:
    QWidget* _switchRow(ToggleSwitch* toggle, const QString& title);
    void _offerQrSwitch();

    ToggleSwitch* _askForPayment = nullptr;
    QLineEdit* _upiId = nullptr;
    ToggleSwitch* _printUpiQr = nullptr;
};
