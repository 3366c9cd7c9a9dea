/*
 * Asks for one barcode in a field with Cancel and Add buttons. Add stays disabled until the field
 * holds non-blank text. Add, Enter in the field and a scanner read all go through _submit, which
 * closes with addedCode only when the trimmed text is non-empty; barcode() then returns that
 * trimmed text.
 */
#include "features/home/view/barcode_entry_dialog.h"

#include "shared/ui/barcode_scan_listener.h"
#include "shared/ui/dialog_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

BarcodeEntryDialog::BarcodeEntryDialog(QWidget* parent)
    : QDialog(parent)
    , _field(new QLineEdit(this))
{
    const QString title = QStringLiteral("Scan or type a barcode");
    setObjectName(QStringLiteral("barcodeEntryDialog"));
    setWindowTitle(title);
    setFixedWidth(400);

    const QString hint = QStringLiteral("Barcode");
    _field->setObjectName(QStringLiteral("barcodeEntryField"));
    _field->setPlaceholderText(hint);
    _field->setAccessibleName(hint);

    QPushButton* cancel = DialogParts::textButton(QStringLiteral("Cancel"),
                                                  QStringLiteral("barcodeEntryCancelButton"), this);
    _add = DialogParts::actionButton(QStringLiteral("Add"), QStringLiteral("barcodeEntryAddButton"),
                                     false, this);
    cancel->setAutoDefault(false);
    _add->setAutoDefault(false);
    // The field starts empty. The textChanged handler below enables Add once the text holds
    // something besides whitespace.
    _add->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(DialogParts::title(title, this));
    layout->addWidget(_field);
    layout->addLayout(DialogParts::answerRow(cancel, _add));

    connect(_field, &QLineEdit::textChanged, this,
            [this](const QString& text) { _add->setEnabled(!text.trimmed().isEmpty()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_add, &QPushButton::clicked, this, &BarcodeEntryDialog::_submit);
    connect(_field, &QLineEdit::returnPressed, this, &BarcodeEntryDialog::_submit);

    // Only input whose receiving widget lies in this dialog's window counts, so scans aimed at
    // other windows leave the field alone.
    auto* scans = new BarcodeScanListener(
        [this](QWidget* receiver) { return receiver->window() == this; }, this);
    connect(scans, &BarcodeScanListener::scanned, this, [this](const QString& code) {
        // Setting the text emits textChanged, which enables Add, and _submit then closes at once.
        // A read that trims to nothing leaves the dialog open.
        _field->setText(code);
        _submit();
    });
    _field->setFocus();
}

QString BarcodeEntryDialog::barcode() const { return _field->text().trimmed(); }

void BarcodeEntryDialog::_submit()
{
    // Enter still emits returnPressed while Add is disabled, so a field holding only "   " must
    // not close the dialog here.
    if (!barcode().isEmpty()) {
        done(addedCode);
    }
}
