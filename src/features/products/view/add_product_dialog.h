#pragma once

#include "shared/models/category_model.h"
#include "shared/models/product_model.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The form that adds a product ("Add Product") or edits one ("Edit Product"). Saving checks
// every field, shows each failing rule's message under its field and stays open; when all pass
// it builds the product record and closes accepted, after asking when another product already
// has its barcode. Read the record with savedProduct(). A scan while the barcode field has the
// focus fills that field.
class AddProductDialog final : public QDialog {
    Q_OBJECT

public:
    static constexpr int width = 450;

    // Edit mode when `editing` is given, add mode otherwise. `categories` are offered in the
    // order given.
    AddProductDialog(const QList<CategoryPtr>& categories, std::optional<ProductModel> editing,
                     QWidget* parent);

    // The record built by the save that closed the dialog.
    const std::optional<ProductModel>& savedProduct() const { return _saved; }

    // Answers whether another product already has the record's barcode.
    using BarcodeCheck = std::function<bool(const ProductModel&)>;
    void setBarcodeCheck(BarcodeCheck check) { _barcodeTaken = std::move(check); }

private:
    QLineEdit* _addField(const QString& hint, const QString& objectName);
    QLabel* _addError(const QString& message, const QString& objectName);
    void _fill(const ProductModel& product);
    void _save();
    std::optional<ProductModel> _validated();
    void _confirmDuplicateBarcode(const ProductModel& product);

    QList<CategoryPtr> _categories;
    std::optional<ProductModel> _editing;
    std::optional<ProductModel> _saved;
    BarcodeCheck _barcodeTaken;

    QVBoxLayout* _fields;
    QLineEdit* _name;
    QLabel* _nameError;
    QLineEdit* _price;
    QLabel* _priceError;
    QLineEdit* _stock;
    QLabel* _stockError;
    QComboBox* _category;
    QLabel* _categoryError;
    QLineEdit* _barcode;
};
