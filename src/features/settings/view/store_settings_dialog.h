#pragma once

#include <QDialog>

class BusySpinner;
class DataTransferBloc;
class PaymentSettingsGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SettingsBloc;
class ToggleSwitch;
struct Notice;
struct SettingsState;

// "Store Settings": the shop's name, address, mobile number and thank-you note, and the tax
// switch and percentage, and the payment settings. The fields are filled once from the settings when the dialog opens and
// read when saving; the switch follows the settings state at once. Below them, the shop's data
// (DataGroup), which works apart from saving. A successful save closes the
// dialog with "Settings saved"; a refused or failed one keeps it open with the typed values. It
// deletes itself once closed.
class StoreSettingsDialog final : public QDialog {
    Q_OBJECT

public:
    StoreSettingsDialog(SettingsBloc& bloc, DataTransferBloc& dataBloc, QWidget* parent);

    static inline const QString taxRangeMessage =
        QStringLiteral("Tax percentage must be between 0 and 100");

private:
    QWidget* _buildHeader();
    QWidget* _buildFields(const SettingsState& state, DataTransferBloc& dataBloc);
    QWidget* _buildTaxSwitch();
    QPushButton* _buildSaveButton();
    void _submit();
    void _render(const SettingsState& state);
    // Shows the notice; a done save closes the dialog.
    void _tell(const Notice& notice);

    SettingsBloc& _bloc;
    QLineEdit* _shopName = nullptr;
    QPlainTextEdit* _address = nullptr;
    QLineEdit* _mobile = nullptr;
    QPlainTextEdit* _thankYou = nullptr;
    ToggleSwitch* _taxSwitch = nullptr;
    QLabel* _taxSubtitle = nullptr;
    QLineEdit* _taxPercentage = nullptr;
    PaymentSettingsGroup* _payments = nullptr;
    QPushButton* _save = nullptr;
    BusySpinner* _spinner = nullptr;
};
