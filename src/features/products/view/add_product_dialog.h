#pragma once

#include "shared/models/category_model.h"
#include "shared/models/product_model.h"

#include <QDialog>
#include <QList>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The form that adds a product ("Add Product") or edits one ("Edit Product"). Saving checks
// every field, shows each failing rule's message under its field and stays open; when all pass
// it builds the product record and closes accepted. Read the record with savedProduct().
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

private:
    QLineEdit* _addField(const QString& hint, const QString& objectName);
    QLabel* _addError(const QString& message, const QString& objectName);
    void _fill(const ProductModel& product);
    void _save();
    std::optional<ProductModel> _validated();

    QList<CategoryPtr> _categories;
    std::optional<ProductModel> _editing;
    std::optional<ProductModel> _saved;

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
