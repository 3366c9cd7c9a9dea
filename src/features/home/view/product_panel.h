#pragma once

#include <QWidget>

class CategoryChips;
class ProductGridModel;
class ProductGridView;
class QStackedWidget;
struct PosState;

// The left side of the counter: the top bar (title chip, search, "Open Drawer" when the printer
// has a cash drawer, "Barcode", "Settings"), the
// category chips and the product grid, or "No products found" when nothing matches.
class ProductPanel final : public QWidget {
    Q_OBJECT

public:
    explicit ProductPanel(QWidget* parent = nullptr);

    void render(const PosState& state);

signals:
    // The search text as typed, after every change.
    void searchEdited(const QString& query);
    // Enter in the search field, with its text.
    void searchSubmitted(const QString& text);
    void barcodeClicked();
    void categoryTapped(int index);
    void productTapped(const QString& productId);
    void settingsClicked();
    void openDrawerClicked();

private:
    QWidget* _buildTopBar();
    QWidget* _buildOpenDrawerButton(QWidget* bar);

    CategoryChips* _chips;
    ProductGridModel* _model;
    QStackedWidget* _products;
    ProductGridView* _grid;
    QWidget* _openDrawer = nullptr;
};
