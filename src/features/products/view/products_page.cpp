/*
 * Builds the products screen and keeps it in step with ProductsBloc. The constructor wraps the
 * body in a TabDataLoader that sends Started, then listens to the bloc's states and notices and to
 * the category bloc. Each new state goes through _render, which fills the list model and picks the
 * loading, error or table view. Actions from the top bar and the list open dialogs through
 * showAppDialog, and QCoro::connect delivers each answer. Answers become events, and every
 * catalogue change goes through _sendChange so the counter refresh follows it. All widgets are
 * built once, inside the constructor, before any render.
 */
#include "features/products/view/products_page.h"

// Both text forms of the events must be declared before the Bloc template is: they are
// global functions, found by ordinary lookup rather than by argument-dependent lookup.
#include "features/category/bloc/category_event.h"
#include "features/products/bloc/products_event.h"

#include "features/category/bloc/category_bloc.h"
#include "features/products/bloc/products_bloc.h"
#include "features/products/view/add_product_dialog.h"
#include "features/products/view/empty_product_widget.h"
#include "features/products/view/product_list_model.h"
#include "features/products/view/product_list_view.h"
#include "features/products/view/product_table_header.h"
#include "features/products/view/products_top_bar.h"
#include "shared/navigation/app_navigator.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/confirm_dialog.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/responsive_page_scaffold.h"
#include "shared/ui/show_app_dialog.h"
#include "shared/ui/tab_data_loader.h"

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

ProductsPage::ProductsPage(ProductsBloc& bloc, CategoryBloc& categoryBloc, AppNavigator& navigator,
                           std::function<void()> refreshCounter, QWidget* parent)
    : QWidget(parent)
    , _bloc(bloc)
    , _navigator(navigator)
    , _refreshCounter(std::move(refreshCounter))
{
    setObjectName(QStringLiteral("productsPage"));
    // _buildBody runs here, as an argument, so every view pointer that _render dereferences exists
    // before the listeners below are registered.
    auto* loader =
        new TabDataLoader([this] { _bloc.add(ProductsEvent::Started{}); },
                          new ResponsivePageScaffold(QStringLiteral("Products"), _buildBody()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(loader);

    // The search field gets both queries, so it only rewrites its text when the state's query
    // actually moved. Typing "ab" yields a state query of "ab", which already matches the box, so
    // the cursor is left alone.
    _bloc.listen(this, [this](const ProductsState& previous, const ProductsState& current) {
        _topBar->searchField()->followQuery(previous.searchQuery, current.searchQuery);
        _render(current);
    });
    // Each notice the bloc emits as an effect is shown once as a snackbar.
    _bloc.listenEffects(this, [](const Notice& notice) { AppSnackbar::show(notice); });
    // Any reload of the categories (a different list, even with the same names) refreshes the
    // ones the product dialog offers.
    categoryBloc.listen(this, [this](const CategoryState& previous, const CategoryState& current) {
        // The lists are compared by value, so a reload that brings an equal list sends nothing.
        if (current.categories != previous.categories) {
            _bloc.add(ProductsEvent::CategoriesRefreshed{});
        }
    });
    // Shows the state the bloc holds now, without waiting for the first change to reach the
    // listener.
    _render(_bloc.state());
}

QWidget* ProductsPage::_buildBody()
{
    _loadingView = BusySpinner::centredView(QStringLiteral("productsLoading"), 32);

    _errorView = new QLabel;
    _errorView->setObjectName(QStringLiteral("productsError"));
    // Plain text, so an error message from the state is never read as markup.
    _errorView->setTextFormat(Qt::PlainText);
    _errorView->setAlignment(Qt::AlignCenter);
    _errorView->setWordWrap(true);
    FontPalette::apply(_errorView, FontPalette::body14(this));

    // The order of the pages does not matter: _render always picks one with setCurrentWidget.
    _body = new QStackedWidget;
    _body->addWidget(_loadingView);
    _body->addWidget(_errorView);
    _body->addWidget(_buildTable());
    return _body;
}

QWidget* ProductsPage::_buildTable()
{
    // The search box starts with the state's query, so the shown text and the filter agree from
    // the first render.
    _topBar = new ProductsTopBar(_bloc.state().searchQuery);
    // Every edit sends the whole text, and the bloc filters on it.
    connect(_topBar, &ProductsTopBar::searchEdited, this,
            [this](const QString& query) { _bloc.add(ProductsEvent::SearchChanged{query}); });
    connect(_topBar, &ProductsTopBar::addProductClicked, this, &ProductsPage::_onAddProduct);

    _model = new ProductListModel(this);
    _list = new ProductListView(_model);
    connect(_list, &ProductListView::editRequested, this,
            [this](const ProductPtr& product) { _openProductDialog(*product); });
    connect(_list, &ProductListView::deleteRequested, this, &ProductsPage::_confirmDelete);
    _empty = new EmptyProductWidget;
    _rows = new QStackedWidget;
    _rows->addWidget(_list);
    _rows->addWidget(_empty);

    auto* header = new ProductTableHeader;
    header->alignWith(_list);

    _tableView = new QWidget;
    auto* layout = new QVBoxLayout(_tableView);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_topBar);
    layout->addSpacing(16);
    layout->addWidget(header);
    layout->addSpacing(4);
    // Stretch 1 gives the rows all the height left under the bar and the header.
    layout->addWidget(_rows, 1);
    return _tableView;
}

void ProductsPage::_render(const ProductsState& state)
{
    // The model always gets the filtered list, even while a loading or error view covers the
    // table.
    _model->setProducts(state.filteredProducts);
    _rows->setCurrentWidget(state.filteredProducts.isEmpty() ? static_cast<QWidget*>(_empty)
                                                             : _list);
    // Loading and error only replace the table while the whole catalogue is empty. With 5 products
    // loaded, a reload or a failed reload keeps the table on show. A failure with no message shows
    // "Error".
    if (state.products.isEmpty() && state.status == ApiFetchStatus::loading) {
        _body->setCurrentWidget(_loadingView);
    } else if (state.products.isEmpty() && state.status == ApiFetchStatus::failure) {
        _errorView->setText(state.errorMessage.value_or(QStringLiteral("Error")));
        _body->setCurrentWidget(_errorView);
    } else {
        _body->setCurrentWidget(_tableView);
    }
}

void ProductsPage::_onAddProduct()
{
    // The product dialog picks from these categories, so with none it offers to go and add some
    // instead.
    if (_bloc.state().categories.isEmpty()) {
        _askForCategories();
    } else {
        _openProductDialog(std::nullopt);
    }
}

void ProductsPage::_askForCategories()
{
    auto* dialog = new ConfirmDialog({QStringLiteral("Categories Required"),
                                      QStringLiteral("Please add categories first"),
                                      QStringLiteral("Cancel"), QStringLiteral("Go to Categories")},
                                     Qt::PlainText, false, this);
    QCoro::connect(showAppDialog(dialog), this, [this](std::optional<int> answer) {
        // The page navigates only on Accepted and only while it is still visible, so an answer
        // given after the user has left does not move them.
        if (answer == QDialog::Accepted && isVisible()) {
            _navigator.go(QStringLiteral("/categories"));
        }
    });
}

void ProductsPage::_openProductDialog(std::optional<ProductModel> editing)
{
    // Decided before `editing` is moved into the dialog, which leaves the optional unusable.
    const bool adding = !editing;
    auto* dialog = new AddProductDialog(_bloc.state().categories, std::move(editing), this);
    dialog->setBarcodeCheck(
        [this](const ProductModel& product) { return _bloc.isBarcodeTakenByAnother(product); });
    QCoro::connect(
        showAppDialog(dialog), this,
        [this, dialog = QPointer<AddProductDialog>(dialog), adding](std::optional<int> answer) {
            if (dialog == nullptr) {
                return;
            }
            // The saved product is read before deleteLater, and the dialog is released on every
            // path past this point.
            const std::optional<ProductModel> product = dialog->savedProduct();
            dialog->deleteLater();
            // Nothing is sent on cancel, or when the dialog holds no saved product.
            if (answer != QDialog::Accepted || !product) {
                return;
            }
            if (adding) {
                _sendChange(ProductsEvent::AddProduct{*product});
            } else {
                _sendChange(ProductsEvent::UpdateProduct{*product});
            }
        });
}

void ProductsPage::_confirmDelete(const ProductPtr& product)
{
    auto* dialog =
        new ConfirmDialog({QStringLiteral("Delete Product"),
                           QStringLiteral("\"%1\" will be permanently deleted.").arg(product->name),
                           QStringLiteral("No"), QStringLiteral("Yes, Delete")},
                          Qt::PlainText, true, this);
    QCoro::connect(showAppDialog(dialog), this,
                   [this, id = product->id](std::optional<int> answer) {
                       if (answer == QDialog::Accepted && isVisible()) {
                           _sendChange(ProductsEvent::DeleteProduct{id});
                       }
                   });
}

void ProductsPage::_sendChange(ProductsEvent::Any change)
{
    _bloc.add(std::move(change));
    // Runs right after the event is added, for adds, edits and deletes alike.
    _refreshCounter();
}
