#pragma once

#include <QLineEdit>
#include <QWidget>

class QPushButton;

// The search box of the products screen. It keeps its own text while the user types, and takes
// a search text the state brings from elsewhere.
class ProductSearchField final : public QLineEdit {
    Q_OBJECT

public:
    explicit ProductSearchField(const QString& initialQuery, QWidget* parent = nullptr);

    // Takes the state's query when it changed and differs from the text in the box.
    void followQuery(const QString& previousQuery, const QString& currentQuery);
};

// The search box, taking the free width, and the "Add Product" button beside it.
class ProductsTopBar final : public QWidget {
    Q_OBJECT

public:
    explicit ProductsTopBar(const QString& initialQuery, QWidget* parent = nullptr);

    ProductSearchField* searchField() const { return _search; }

signals:
    // The whole text as typed, after every edit.
    void searchEdited(const QString& query);
    void addProductClicked();

private:
    ProductSearchField* _search;
    QPushButton* _addProduct;
};
