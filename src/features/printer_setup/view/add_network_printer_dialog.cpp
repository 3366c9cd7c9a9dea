/*
 * Collects a network printer's address and port and turns them into a printer device, or into a
 * reason why not. The Add button and Enter in either field all lead to _submit, which hands both
 * texts to manualNetworkPrinter. A reason shows under the fields and keeps the dialog open; a
 * device is stored and the dialog closes with addedCode, after which the caller reads printer().
 */
#include "features/printer_setup/view/add_network_printer_dialog.h"

#include "features/printer_setup/bloc/manual_network_printer.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/dialog_parts.h"
#include "shared/ui/font_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The port starts filled with the default port, so usually only the address needs typing.
AddNetworkPrinterDialog::AddNetworkPrinterDialog(QWidget* parent)
    : QDialog(parent)
    , _address(new QLineEdit(this))
    , _port(new QLineEdit(QString::number(PrinterSetupDevice::defaultPort), this))
    , _error(new QLabel(this))
{
    const QString title = QStringLiteral("Add network printer");
    setObjectName(QStringLiteral("addNetworkPrinterDialog"));
    setWindowTitle(title);
    setFixedWidth(420);
    // Plain text, so a reason from the validator is shown as written and never read as markup.
    _error->setTextFormat(Qt::PlainText);

    const QString addressHint = QStringLiteral("IP address, e.g. 192.168.1.50");
    _address->setObjectName(QStringLiteral("printerAddressField"));
    _address->setPlaceholderText(addressHint);
    // With no visible label, the hint also serves as the accessible name.
    _address->setAccessibleName(addressHint);
    const QString portHint = QStringLiteral("Port");
    _port->setObjectName(QStringLiteral("printerPortField"));
    _port->setPlaceholderText(portHint);
    _port->setAccessibleName(portHint);

    _error->setObjectName(QStringLiteral("addPrinterError"));
    _error->setWordWrap(true);
    FontPalette::apply(_error, FontPalette::body12(this));
    _error->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(AppColors::error.name()));
    _error->hide();

    QPushButton* cancel = DialogParts::textButton(QStringLiteral("Cancel"),
                                                  QStringLiteral("addPrinterCancelButton"), this);
    QPushButton* add = DialogParts::actionButton(
        QStringLiteral("Add"), QStringLiteral("addPrinterSubmitButton"), false, this);
    // Neither button may become the dialog's default, so Enter in a field is handled only by the
    // returnPressed connections below.
    cancel->setAutoDefault(false);
    add->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(add, 1);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(12);
    fields->addWidget(_address, 3);
    fields->addWidget(_port, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(DialogParts::title(title, this));
    layout->addLayout(fields);
    layout->addWidget(_error);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, &AddNetworkPrinterDialog::_submit);
    connect(_address, &QLineEdit::returnPressed, this, &AddNetworkPrinterDialog::_submit);
    connect(_port, &QLineEdit::returnPressed, this, &AddNetworkPrinterDialog::_submit);
    _address->setFocus();
}

void AddNetworkPrinterDialog::_submit()
{
    auto result = manualNetworkPrinter(_address->text(), _port->text());
    // A text result is the reason the input was refused; the label keeps showing it until the next
    // attempt.
    if (const QString* problem = std::get_if<QString>(&result)) {
        _error->setText(*problem);
        _error->show();
        return;
    }
    // Stored before done(), since the caller reads printer() only after the dialog has closed.
    _printer = std::get<PrinterSetupDevice>(std::move(result));
    // addedCode differs from QDialog's Accepted and Rejected, so the caller can tell an entered
    // printer from any other way of closing.
    done(addedCode);
}
