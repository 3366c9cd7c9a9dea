#pragma once

#include "shared/models/product_model.h"

#include <QDialog>
#include <QList>

// The products that share a scanned barcode, one button each: the cashier picks the one to add.
class BarcodeChoiceDialog final : public QDialog {
    Q_OBJECT

public:
    // Picking the product at index i closes the dialog with firstChoiceCode + i (Rejected means
    // dismissed).
    static constexpr int firstChoiceCode = 2;

    BarcodeChoiceDialog(const QString& barcode, const QList<ProductPtr>& products,
                        QWidget* parent = nullptr);
};
