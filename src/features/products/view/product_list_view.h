#pragma once

#include "shared/models/product_model.h"

#include <QListView>

class ProductListModel;

// The products table's rows, drawn by ProductListTile. A click on a row's pencil or bin asks
// for an edit or a delete; from the keyboard, Enter edits the current row and Delete removes it.
class ProductListView final : public QListView {
    Q_OBJECT

public:
    explicit ProductListView(ProductListModel* model, QWidget* parent = nullptr);

signals:
    void editRequested(const ProductPtr& product);
    void deleteRequested(const ProductPtr& product);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _tapButton(const QModelIndex& index, const QPoint& position);

    ProductListModel* _model;
};
