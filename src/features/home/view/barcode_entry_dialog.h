#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "Scan or type a barcode": one field and "Add". A scan while it is open fills the field and
// adds at once; typing ends with "Add" or Enter.
class BarcodeEntryDialog final : public QDialog {
    Q_OBJECT

public:
    // The code the dialog closes with once a barcode was given (Rejected means dismissed).
    static constexpr int addedCode = 2;

    explicit BarcodeEntryDialog(QWidget* parent = nullptr);

    // The barcode given, trimmed, once the dialog closed with addedCode.
    QString barcode() const;

private:
    void _submit();

    QLineEdit* _field;
    QPushButton* _add;
};
