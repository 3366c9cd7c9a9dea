#pragma once

#include "printing/setup/printer_setup_device.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;

// "Add network printer": the IPv4 address and port of a printer a scan cannot find, for example
// one on another subnet. The input is checked as a connection would check it; a wrong one keeps
// the dialog open with the reason below the fields.
class AddNetworkPrinterDialog final : public QDialog {
    Q_OBJECT

public:
    // The code the dialog closes with once a printer was entered (Rejected means dismissed).
    static constexpr int addedCode = 2;

    explicit AddNetworkPrinterDialog(QWidget* parent = nullptr);

    // The printer entered, once the dialog closed with addedCode.
    const std::optional<PrinterSetupDevice>& printer() const { return _printer; }

private:
    void _submit();

    QLineEdit* _address;
    QLineEdit* _port;
    QLabel* _error;
    std::optional<PrinterSetupDevice> _printer;
};
