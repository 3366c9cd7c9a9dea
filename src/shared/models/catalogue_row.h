#pragma once

#include <QString>

#include <optional>

// One product as a catalogue file describes it, already checked against the catalogue's rules.
// A file may leave out the stock and the barcode: an update then keeps the product's own.
struct CatalogueRow {
    QString name;
    double price = 0;
    QString category;
    std::optional<qint64> stock;
    QString barcode;
};
