#pragma once

#include "features/products/bloc/products_event.h"
#include "shared/models/product_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class AppNavigator;
class CategoryBloc;
class EmptyProductWidget;
class ProductListModel;
class ProductListView;
class ProductsBloc;
class ProductsTopBar;
class QLabel;
class QStackedWidget;
struct ProductsState;

// The products screen ("/products"): the catalogue as a table with a search box, and the
// dialogs that add, edit and delete products. It loads the catalogue each time it is shown and
// keeps no catalogue data of its own.
class ProductsPage final : public QWidget {
    Q_OBJECT

public:
    // `refreshCounter` asks the sales counter to reload its products; it is called right after
    // every change sent from this screen.
    ProductsPage(ProductsBloc& bloc, CategoryBloc& categoryBloc, AppNavigator& navigator,
                 std::function<void()> refreshCounter, QWidget* parent = nullptr);

private:
    QWidget* _buildBody();
    QWidget* _buildTable();
    void _render(const ProductsState& state);

    void _onAddProduct();
    void _askForCategories();
    void _openProductDialog(std::optional<ProductModel> editing);
    void _confirmDelete(const ProductPtr& product);
    // Sends a change of the catalogue, then tells the counter.
    void _sendChange(ProductsEvent::Any change);

    ProductsBloc& _bloc;
    AppNavigator& _navigator;
    std::function<void()> _refreshCounter;

    QStackedWidget* _body = nullptr;
    QWidget* _loadingView = nullptr;
    QLabel* _errorView = nullptr;
    QWidget* _tableView = nullptr;
    ProductsTopBar* _topBar = nullptr;
    QStackedWidget* _rows = nullptr;
    ProductListModel* _model = nullptr;
    ProductListView* _list = nullptr;
    EmptyProductWidget* _empty = nullptr;
};
