#pragma once

#include "shared/models/category_model.h"

#include <QList>
#include <QWidget>

#include <functional>

class CategoryBloc;
class ProductsBloc;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
struct CategoryState;
struct Notice;

// The categories screen ("/categories"): the categories as cards, the floating "Add Category"
// button, and the dialogs that add, rename and delete them. It loads the categories each time
// it is shown. After every successful change it refreshes the categories the product dialog
// offers and asks the sales counter to reload.
class CategoryPage final : public QWidget {
    Q_OBJECT

public:
    // `refreshCounter` asks the sales counter to reload (its category filter follows the names).
    CategoryPage(CategoryBloc& bloc, ProductsBloc& productsBloc,
                 std::function<void()> refreshCounter, QWidget* parent = nullptr);

private:
    QPushButton* _buildAddButton();
    QWidget* _buildBody(int endSpace);
    void _renderBody(const CategoryState& state);
    void _showCards(const QList<CategoryPtr>& categories);
    // Shows the notice; a success also refreshes the screens that offer the categories.
    void _onNotice(const Notice& notice);

    void _openForm(const CategoryPtr& editing);
    void _confirmDelete(const CategoryPtr& category);

    CategoryBloc& _bloc;
    ProductsBloc& _productsBloc;
    std::function<void()> _refreshCounter;

    QStackedWidget* _body = nullptr;
    QWidget* _loadingView = nullptr;
    QWidget* _emptyView = nullptr;
    QWidget* _cardsView = nullptr;
    QVBoxLayout* _cards = nullptr;
};
