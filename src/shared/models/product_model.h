#pragma once

#include <QString>

#include <memory>

// One product as the rest of the program sees it. `category` is the category's NAME.
// Records have no value equality: lists hold them by pointer and compare by identity, so a list
// read afresh always differs from the one before it.
struct ProductModel {
    // Glyph of new products: a code point of the product glyph font.
    static constexpr int defaultIconCodePoint = 57779;

    QString id;
    QString name;
    double price = 0;
    QString category;
    QString barcode;
    qint64 stock = 0;
    qint64 qty = 1;
    int iconCodePoint = defaultIconCodePoint;

    ProductModel withId(QString newId) const
    {
        ProductModel copy = *this;
        copy.id = std::move(newId);
        return copy;
    }

    ProductModel withName(QString newName) const
    {
        ProductModel copy = *this;
        copy.name = std::move(newName);
        return copy;
    }
};

using ProductPtr = std::shared_ptr<const ProductModel>;
