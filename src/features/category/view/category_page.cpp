/*
 * Builds the categories screen and keeps it in step with the category bloc. The body is a stack of
 * three views (a loading spinner, an empty message and a scrollable card list) inside a scaffold
 * that also holds the floating add button. The constructor builds every widget before it
 * subscribes to the bloc, so _body and _cards exist before any listener fires. Each relevant state
 * change goes through _renderBody, which rebuilds every card through _showCards. Card and button
 * clicks open the form or the delete confirmation, and these send events back to the bloc.
 */
#include "features/category/view/category_page.h"

// Both text forms of the events must be declared before the Bloc template is: they are
// global functions, found by ordinary lookup rather than by argument-dependent lookup.
#include "features/category/bloc/category_event.h"
#include "features/products/bloc/products_event.h"

#include "features/category/bloc/category_bloc.h"
#include "features/category/view/category_card.h"
#include "features/category/view/category_form_dialog.h"
#include "features/products/bloc/products_bloc.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/confirm_dialog.h"
#include "shared/ui/floating_bar_metrics.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/responsive_page_scaffold.h"
#include "shared/ui/show_app_dialog.h"
#include "shared/ui/tab_data_loader.h"

#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int cardSpacing = 14;
// Lower bound for the space after the last card, used when the covered height, margin and button
// height add up to less.
constexpr int minimumEndSpace = 100;

// Free space after the last card, so that neither the navigation bar nor the floating button
// above it covers the card once the list is scrolled to its end.
int endSpaceBelow(const QWidget* floatingButton)
{
    // For example, a covered height of 56, a margin of 16 and a button 48 high give 120, while a
    // sum of 80 is raised to 100.
    return std::max(minimumEndSpace, FloatingBarMetrics::coveredHeight +
                                         ResponsivePageScaffold::floatingActionButtonMargin +
                                         floatingButton->sizeHint().height());
}

// The title and hint are centred horizontally, and the stretches above and below them place them
// in the vertical middle. `context` is only passed on to the font palette.
QWidget* emptyView(QWidget* context)
{
    // Created without a parent; the stacked widget takes it over when _buildBody adds it.
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("categoriesEmpty"));
    auto* title = new QLabel(QStringLiteral("No categories"), view);
    title->setObjectName(QStringLiteral("categoriesEmptyTitle"));
    FontPalette::apply(title, FontPalette::h18w600(context));
    auto* hint = new QLabel(QStringLiteral("Tap \"Add Category\" to get started"), view);
    hint->setObjectName(QStringLiteral("categoriesEmptyHint"));
    FontPalette::apply(hint, FontPalette::label14(context));

    auto* layout = new QVBoxLayout(view);
    layout->addStretch();
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(hint, 0, Qt::AlignHCenter);
    layout->addStretch();
    return view;
}

} // namespace

CategoryPage::CategoryPage(CategoryBloc& bloc, ProductsBloc& productsBloc,
                           std::function<void()> refreshCounter, QWidget* parent)
    : QWidget(parent)
    , _bloc(bloc)
    , _productsBloc(productsBloc)
    , _refreshCounter(std::move(refreshCounter))
{
    setObjectName(QStringLiteral("categoryPage"));
    // The button is built before the body because the space after the last card depends on the
    // button's size hint.
    QPushButton* addButton = _buildAddButton();
    // The loader is given the callback that sends LoadCategories, and the scaffold receives both
    // the body and the button.
    auto* loader = new TabDataLoader(
        [this] { _bloc.add(CategoryEvent::LoadCategories{}); },
        new ResponsivePageScaffold(QStringLiteral("Categories"),
                                   _buildBody(endSpaceBelow(addButton)), addButton));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(loader);

    // Passing `this` as the context ties the subscription to the page.
    _bloc.listen(this, [this](const CategoryState& previous, const CategoryState& current) {
        // The cards are rebuilt only for a reload (a different list) or a new status.
        if (current.categories != previous.categories || current.status != previous.status) {
            _renderBody(current);
        }
    });
    _bloc.listenEffects(this, [this](const CategoryEffect::Any& effect) {
        if (const auto* notice = std::get_if<Notice>(&effect)) {
            _onNotice(*notice);
        }
    });
    // Without this call the stack stays on its first page, the spinner, until the state next
    // changes.
    _renderBody(_bloc.state());
}

QWidget* CategoryPage::_buildBody(int endSpace)
{
    auto* cardList = new QWidget;
    cardList->setObjectName(QStringLiteral("categoryCards"));
    _cards = new QVBoxLayout(cardList);
    // The bottom margin is the space computed by endSpaceBelow, so the last card can scroll clear
    // of the floating bar.
    _cards->setContentsMargins(0, 8, 0, endSpace);
    _cards->setSpacing(cardSpacing);
    // The stretch stays the last item so cards pack at the top; _showCards relies on it being last
    // when it removes and inserts cards.
    _cards->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("categoryScroll"));
    // A resizable widget follows the viewport's width, and with the horizontal bar off the cards
    // never scroll sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selector reaches the scroll area and the card list inside its viewport, so the page
    // background shows through both.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    scroll->setWidget(cardList);
    _cardsView = scroll;

    _loadingView = BusySpinner::centredView(QStringLiteral("categoriesLoading"), 24);
    _emptyView = emptyView(this);
    // The spinner is added first, so it is the page shown until _renderBody picks another.
    _body = new QStackedWidget;
    _body->addWidget(_loadingView);
    _body->addWidget(_emptyView);
    _body->addWidget(_cardsView);
    return _body;
}

QPushButton* CategoryPage::_buildAddButton()
{
    auto* button = new QPushButton(QStringLiteral("Add Category"));
    button->setObjectName(QStringLiteral("addCategoryButton"));
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(MaterialGlyph::icon(MaterialGlyph::add, AppColors::surface, 22));
    button->setIconSize(QSize(22, 22));
    button->setStyleSheet(QStringLiteral("QPushButton { border-radius: 16px; }"));
    // A null category opens the form for a new category.
    connect(button, &QPushButton::clicked, this, [this] { _openForm(nullptr); });
    return button;
}

// An empty list shows the spinner only while loading; any other status, including a failure, shows
// the empty message. A non-empty list shows the cards even while a reload is still loading.
void CategoryPage::_renderBody(const CategoryState& state)
{
    if (state.categories.isEmpty()) {
        // Clears old cards even though they are hidden, so a later switch to the list cannot show
        // a stale list.
        _showCards({});
        _body->setCurrentWidget(state.status == ApiFetchStatus::loading ? _loadingView
                                                                        : _emptyView);
        return;
    }
    _showCards(state.categories);
    _body->setCurrentWidget(_cardsView);
}

void CategoryPage::_showCards(const QList<CategoryPtr>& categories)
{
    // Every item but the closing stretch is a card of the previous list.
    while (_cards->count() > 1) {
        // Always takes the first item; the loop stops when only the stretch is left.
        QLayoutItem* item = _cards->takeAt(0);
        // The widget is deleted along with its layout item, so the old cards do not linger as
        // children of the list.
        delete item->widget();
        delete item;
    }
    for (const CategoryPtr& category : categories) {
        // Each lambda captures its own copy of the CategoryPtr, so a click acts on the category
        // the card was built for.
        auto* card = new CategoryCard(category);
        connect(card, &CategoryCard::editRequested, this,
                [this, category] { _openForm(category); });
        connect(card, &CategoryCard::deleteRequested, this,
                [this, category] { _confirmDelete(category); });
        // Inserts before the stretch: with two cards and the stretch, count() is 3 and the new
        // card goes to index 2.
        _cards->insertWidget(_cards->count() - 1, card);
    }
}

void CategoryPage::_onNotice(const Notice& notice)
{
    // Every notice is shown, error or not.
    AppSnackbar::show(notice);
    if (!notice.isError()) {
        // The categories changed: the products screen and the counter offer the new ones.
        _productsBloc.add(ProductsEvent::CategoriesRefreshed{});
        _refreshCounter();
    }
}

void CategoryPage::_openForm(const CategoryPtr& editing)
{
    // An empty QString stands for a new category; when editing, the current name is passed.
    _bloc.add(CategoryEvent::FormOpened{editing ? editing->name : QString()});
    // The form reports through the state and closes itself: nothing here waits for its answer.
    QCoro::connect(showAppDialog(new CategoryFormDialog(_bloc, editing, this)), this, [] {});
}

void CategoryPage::_confirmDelete(const CategoryPtr& category)
{
    // The name is HTML-escaped because the message is shown as rich text; "A&B" becomes "A&amp;B".
    auto* dialog = new ConfirmDialog({QStringLiteral("Delete Category"),
                                      QStringLiteral("\"<b>%1</b>\" will be permanently deleted.")
                                          .arg(category->name.toHtmlEscaped()),
                                      QStringLiteral("Cancel"), QStringLiteral("Delete")},
                                     Qt::RichText, true, this);
    QCoro::connect(showAppDialog(dialog), this,
                   [this, id = category->id](std::optional<int> answer) {
                       // An empty optional never equals Accepted, so a dialog closed without an
                       // answer, or cancelled, sends nothing. A page no longer visible also sends
                       // nothing.
                       if (answer == QDialog::Accepted && isVisible()) {
                           _bloc.add(CategoryEvent::DeleteCategory{id});
                       }
                   });
}
