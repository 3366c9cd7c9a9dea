/*
 * Turns counter events into new PosState values and one-off notices. _onEvent dispatches each
 * event kind; handlers read state() and emit a changed copy through emitState, while errors and
 * confirmations go out through emitEffect. Products and categories come from the repository and
 * are filtered by category and search text; every cart change passes through cart::normalised.
 * Selling, updating an edited order and opening the drawer run as coroutines, and isPrinting is
 * set while a sale or update works so that another print or update returns early. Editing loads a
 * stored order into the cart and keeps its id, number, time and tax until it is updated or
 * cancelled.
 */
#include "features/home/bloc/pos_bloc.h"

#include "features/home/domain/pos_repository.h"
#include "printing/setup/printer_exception.h"
#include "shared/bloc/overloaded.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcPosBloc, "tillora.pos")

namespace {

// The category that matches every product; an out-of-range index also selects it.
const QString allCategories = QStringLiteral("All");
const QString cartIsEmpty = QStringLiteral("Cart is empty");

// A filter that leaves nothing reads as empty, not as a failure.
ApiFetchStatus statusFor(const QList<ProductPtr>& filtered)
{
    return filtered.isEmpty() ? ApiFetchStatus::empty : ApiFetchStatus::success;
}

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

QString orderText(const OrderHistoryModel& order)
{
    return QStringLiteral("OrderHistoryModel(id: %1, orderNumber: %2)").arg(order.id).arg(order.orderNumber);
}

} // namespace

QString PosEvent::toString(const Any& event)
{
    const auto withIndex = [](const char* name, int index) {
        return QStringLiteral("PosEvent.%1(index: %2)").arg(QLatin1String(name)).arg(index);
    };
    // Gives a readable name for each event kind: CategorySelected with index 2 gives
    // "PosEvent.categorySelected(index: 2)".
    return std::visit(
        Overloaded{
            [](const Started&) { return QStringLiteral("PosEvent.started()"); },
            [](const Refreshed&) { return QStringLiteral("PosEvent.refreshed()"); },
            [&](const CategorySelected& e) { return withIndex("categorySelected", e.index); },
            [](const SearchChanged& e) { return QStringLiteral("PosEvent.searchChanged(query: %1)").arg(e.query); },
            [](const AddToCart& e) { return QStringLiteral("PosEvent.addToCart(productId: %1)").arg(e.productId); },
            [&](const IncrementQty& e) { return withIndex("incrementQty", e.index); },
            [&](const DecrementQty& e) { return withIndex("decrementQty", e.index); },
            [&](const RemoveFromCart& e) { return withIndex("removeFromCart", e.index); },
            [](const ClearCart&) { return QStringLiteral("PosEvent.clearCart()"); },
            [](const PrintBill&) { return QStringLiteral("PosEvent.printBill()"); },
            [](const UpdateOrderRequested&) { return QStringLiteral("PosEvent.updateOrderRequested()"); },
            [](const EditOrderRequested& e) {
                // Only the number of item lines is written, not their content.
                return QStringLiteral("PosEvent.editOrderRequested(order: %1, items: %2 lines)")
                    .arg(orderText(e.order))
                    .arg(e.items.size());
            },
            [](const CancelOrderEditing&) { return QStringLiteral("PosEvent.cancelOrderEditing()"); },
            [](const BarcodeScanned& e) { return QStringLiteral("PosEvent.barcodeScanned(code: %1)").arg(e.code); },
            [](const SearchSubmitted& e) { return QStringLiteral("PosEvent.searchSubmitted(text: %1)").arg(e.text); },
            [](const BarcodeProductChosen& e) {
                // A missing product id is written as none.
                return QStringLiteral("PosEvent.barcodeProductChosen(productId: %1)")
                    .arg(e.productId.value_or(QStringLiteral("none")));
            },
            [](const OpenDrawerRequested&) { return QStringLiteral("PosEvent.openDrawerRequested()"); },
        },
        event);
}

PosBloc::PosBloc(std::shared_ptr<PosRepository> repository, QObject* parent)
    : Bloc(PosState{}, parent)
    , _repository(std::move(repository))
{
}

// Lower-cases only the first letter so that a printer message reads on after "Sale saved, but ":
// "Paper out" gives "paper out", and a blank message gives "printing failed".
QString PosBloc::_sentenceLower(const QString& message)
{
    const QString trimmed = message.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("printing failed");
    }
    return trimmed.left(1).toLower() + trimmed.mid(1);
}

QString PosBloc::_printErrorMessage(const std::exception& error)
{
    // A printer error gives "Sale saved, but" followed by its message; every other error gives a
    // fixed text, without its what().
    if (const auto* printer = dynamic_cast<const PrinterException*>(&error)) {
        return QStringLiteral("Sale saved, but ") + _sentenceLower(printer->message());
    }
    return QStringLiteral("Failed to save bill");
}

QString PosBloc::_updateErrorMessage(const std::exception& error)
{
    const QString text = errorText(error);
    // An error with an empty what() gives the bare message; otherwise its text follows a colon.
    return text.isEmpty() ? QStringLiteral("Failed to update order")
                          : QStringLiteral("Failed to update order: ") + text;
}

// Prefers the printer's own message, then the error's what(), then a fixed text.
QString PosBloc::_printingErrorMessage(const std::exception& error)
{
    if (const auto* printer = dynamic_cast<const PrinterException*>(&error)) {
        return printer->message();
    }
    const QString text = errorText(error);
    return text.isEmpty() ? QStringLiteral("Printing failed") : text;
}

QList<ProductPtr> PosBloc::_filterProducts(const QStringList& categories, const QList<ProductPtr>& products,
                                           const QString& query, int index)
{
    // With no categories, no product is shown, whatever products are held.
    if (categories.isEmpty()) {
        return {};
    }
    // An index outside the list, such as -1, falls back to All.
    const QString selected = index >= 0 && index < categories.size() ? categories.at(index) : allCategories;
    // The search is a case-insensitive substring match on the name, so "tea" matches "Iced Tea";
    // an empty query keeps every product in the category.
    const QString lowerQuery = query.toLower();
    QList<ProductPtr> filtered;
    for (const ProductPtr& product : products) {
        if (selected != allCategories && product->category != selected) {
            continue;
        }
        if (!query.isEmpty() && !product->name.toLower().contains(lowerQuery)) {
            continue;
        }
        filtered.append(product);
    }
    return filtered;
}

void PosBloc::_onEvent(PosEvent::Any event)
{
    using namespace PosEvent;
    std::visit(
        Overloaded{
            [this](const Started&) { _load(true, QStringLiteral("Failed to load products")); },
            [this](const Refreshed&) { _load(false, QStringLiteral("Failed to refresh products")); },
            [this](const CategorySelected& e) { _applyFilter(e.index, state().searchQuery); },
            [this](const SearchChanged& e) { _applyFilter(state().selectedCategoryIndex, e.query); },
            [this](const AddToCart& e) { _addToCart(e.productId); },
            [this](const IncrementQty& e) {
                _changeLine(e.index, [](const CartItemModel& line) { return line.withQty(line.effectiveQty() + 1); });
            },
            [this](const DecrementQty& e) {
                _changeLine(e.index, [](const CartItemModel& line) {
                    // Decrementing stops at 1: a line with quantity 1 stays at 1, and only
                    // RemoveFromCart takes it out.
                    return line.withQty(std::max<qint64>(line.effectiveQty() - 1, 1));
                });
            },
            [this](const RemoveFromCart& e) {
                // While isUpdatingOrder holds, cart edits are ignored; an out-of-range index is
                // ignored too.
                if (state().isUpdatingOrder() || e.index < 0 || e.index >= state().cartItems.size()) {
                    return;
                }
                Cart lines = state().cartItems;
                lines.removeAt(e.index);
                _emitCartUpdate(lines);
            },
            [this](const ClearCart&) {
                if (!state().isUpdatingOrder()) {
                    _emitCartUpdate({});
                }
            },
            [this](const PrintBill& e) { run(_onPrintBill(e.payment)); },
            [this](const UpdateOrderRequested& e) { run(_onUpdateOrderRequested(e.payment)); },
            [this](const EditOrderRequested& e) { _onEditOrderRequested(e.order, e.items); },
            [this](const CancelOrderEditing&) { _onCancelOrderEditing(); },
            [this](const BarcodeScanned& e) { _onBarcodeScanned(e.code); },
            [this](const SearchSubmitted& e) { _onSearchSubmitted(e.text); },
            [this](const BarcodeProductChosen& e) { _onBarcodeProductChosen(e.productId); },
            [this](const OpenDrawerRequested&) { run(_onOpenDrawerRequested()); },
        },
        event);
}

void PosBloc::_load(bool withLoadingStep, const QString& failureMessage)
{
    // Only the first load shows a loading status and resets to the first category and an empty
    // search; a refresh keeps both and keeps the old grid until the new data arrive.
    if (withLoadingStep) {
        PosState loading = state();
        loading.status = ApiFetchStatus::loading;
        emitState(loading);
    }
    try {
        const QStringList categories = _repository->getCategories();
        const QList<ProductPtr> products = _repository->getProducts();
        PosState loaded = state();
        if (withLoadingStep) {
            loaded.selectedCategoryIndex = 0;
            loaded.searchQuery.clear();
        }
        loaded.categories = categories;
        loaded.products = products;
        loaded.hasCashDrawer = _repository->hasCashDrawer();
        loaded.filteredProducts =
            _filterProducts(categories, products, loaded.searchQuery, loaded.selectedCategoryIndex);
        loaded.status = statusFor(loaded.filteredProducts);
        emitState(loaded);
    } catch (const std::exception& error) {
        // On failure the products already held stay, only the status becomes failure, and the
        // given message goes out as an error notice.
        qCDebug(lcPosBloc) << "Loading the counter's products failed:" << error.what();
        PosState failed = state();
        failed.status = ApiFetchStatus::failure;
        emitState(failed);
        _publishError(failureMessage);
    }
}

void PosBloc::_applyFilter(int index, const QString& query)
{
    PosState next = state();
    next.selectedCategoryIndex = index;
    next.searchQuery = query;
    // Filtering always starts from the full product list, so changing the category or the search
    // never works on a list that is already filtered.
    next.filteredProducts = _filterProducts(next.categories, next.products, query, index);
    next.status = statusFor(next.filteredProducts);
    emitState(next);
}

void PosBloc::_addToCart(const QString& productId)
{
    // While an order is being updated, adding is ignored.
    if (state().isUpdatingOrder()) {
        return;
    }
    // An id that is not among the loaded products adds nothing and sends no notice.
    const auto product = std::find_if(state().products.begin(), state().products.end(),
                                      [&](const ProductPtr& p) { return p->id == productId; });
    if (product == state().products.end()) {
        return;
    }
    _emitCartUpdate(_cartWith(**product));
}

Cart PosBloc::_cartWith(const ProductModel& product) const
{
    Cart lines = state().cartItems;
    // A product already in the cart raises its line's quantity by one instead of adding a second
    // line; a new line starts at 1. Lines are held as const, so the changed line is replaced by a
    // new object.
    const auto existing = std::find_if(lines.begin(), lines.end(),
                                       [&](const CartItemPtr& line) { return line->productId == product.id; });
    if (existing != lines.end()) {
        *existing = std::make_shared<const CartItemModel>((*existing)->withQty((*existing)->effectiveQty() + 1));
    } else {
        lines.append(std::make_shared<const CartItemModel>(
            CartItemModel{product.id, product.name, product.price, product.iconCodePoint, 1}));
    }
    return lines;
}

// Unlike AddToCart, these adds also announce the product with an "Added" notice.
void PosBloc::_addAnnounced(const ProductModel& product)
{
    emitState(_withCart(_cartWith(product)));
    emitEffect(_addedNotice(product));
}

Notice PosBloc::_addedNotice(const ProductModel& product)
{
    return Notice::success(QStringLiteral("Added %1").arg(product.name));
}

void PosBloc::_onBarcodeScanned(const QString& code)
{
    const QString trimmed = code.trimmed();
    // Blank codes, and scans made while an order is being updated, are ignored without a notice.
    if (state().isUpdatingOrder() || trimmed.isEmpty()) {
        return;
    }
    try {
        // A code with no match is reported; several matches open a choice and count as handled.
        if (!_addByBarcode(trimmed)) {
            _publishError(QStringLiteral("No product with barcode %1").arg(trimmed));
        }
    } catch (const std::exception& error) {
        qCDebug(lcPosBloc) << "Looking up a barcode failed:" << error.what();
        _publishError(QStringLiteral("Could not look up barcode %1").arg(trimmed));
    }
}

void PosBloc::_onSearchSubmitted(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (state().isUpdatingOrder() || trimmed.isEmpty()) {
        return;
    }
    // The text is tried first as a barcode. When no product has it, the search decides: if exactly
    // one product is shown, it is added, so typing a unique name and submitting adds that product.
    std::optional<QString> lookUpFailure;
    try {
        if (_addByBarcode(trimmed)) {
            return;
        }
    } catch (const std::exception& error) {
        // The only product shown can still be added; otherwise the failure is the answer.
        qCDebug(lcPosBloc) << "Looking up a barcode failed:" << error.what();
        lookUpFailure = QStringLiteral("Could not look up barcode %1").arg(trimmed);
    }
    // With zero or several shown products and no lookup failure, nothing happens.
    if (state().filteredProducts.size() == 1) {
        _addAnnounced(*state().filteredProducts.first());
    } else if (lookUpFailure) {
        _publishError(*lookUpFailure);
    }
}

bool PosBloc::_addByBarcode(const QString& code)
{
    const QList<ProductPtr> matches = _repository->findProductsByBarcode(code);
    if (matches.isEmpty()) {
        return false;
    }
    // One match is added at once; several go into barcodeChoices together with the code for the
    // user to pick from.
    if (matches.size() == 1) {
        _addAnnounced(*matches.first());
        return true;
    }
    PosState choosing = state();
    choosing.barcodeChoices = matches;
    choosing.barcodeChoiceCode = code;
    emitState(choosing);
    return true;
}

void PosBloc::_onBarcodeProductChosen(const std::optional<QString>& productId)
{
    const QList<ProductPtr> choices = state().barcodeChoices;
    const auto chosen = std::find_if(choices.begin(), choices.end(),
                                     [&](const ProductPtr& p) { return p->id == productId; });
    // The choice is always cleared; the product is added only if it is among the choices and no
    // order is being updated. An empty id matches no choice.
    const bool adds = chosen != choices.end() && !state().isUpdatingOrder();
    PosState next = adds ? _withCart(_cartWith(**chosen)) : state();
    next.barcodeChoices.clear();
    next.barcodeChoiceCode.clear();
    emitState(next);
    if (adds) {
        emitEffect(_addedNotice(**chosen));
    }
}

template <typename Change>
void PosBloc::_changeLine(int index, Change&& change)
{
    if (state().isUpdatingOrder() || index < 0 || index >= state().cartItems.size()) {
        return;
    }
    Cart lines = state().cartItems;
    // The line is replaced by a new object rather than changed in place, since lines are shared as
    // const.
    lines[index] = std::make_shared<const CartItemModel>(change(*lines.at(index)));
    _emitCartUpdate(lines);
}

void PosBloc::_emitCartUpdate(const Cart& lines) { emitState(_withCart(lines)); }

PosState PosBloc::_withCart(const Cart& lines) const
{
    PosState next = state();
    // Every cart change goes through cart::normalised before it reaches the state.
    next.cartItems = cart::normalised(lines);
    return next;
}

// Reloads the catalogue after a sale, keeping the chosen category and search.
void PosBloc::_refreshProductsAfterSale()
{
    try {
        const QStringList categories = _repository->getCategories();
        const QList<ProductPtr> products = _repository->getProducts();
        PosState next = state();
        next.categories = categories;
        next.products = products;
        next.filteredProducts =
            _filterProducts(categories, products, next.searchQuery, next.selectedCategoryIndex);
        next.status = statusFor(next.filteredProducts);
        emitState(next);
    } catch (const std::exception& error) {
        // The sale itself is stored; the grid catches up at the next load.
        qCDebug(lcPosBloc) << "Reloading the products after a sale failed:" << error.what();
    }
}

void PosBloc::_publishError(const QString& message) { emitEffect(Notice::error(message)); }

void PosBloc::_leaveEditing(PosState& next)
{
    next.editingOrderId.reset();
    next.editingOrderNumber.reset();
    next.editingOrderCreatedAt.reset();
    next.editingTax = {};
}

void PosBloc::_onEditOrderRequested(const OrderHistoryModel& order, const QList<OrderItemModel>& items)
{
    // Its bill would be printed with a made-up time.
    if (!order.createdAt.isValid()) {
        _publishError(
            QStringLiteral("The time of this order cannot be read and it cannot be edited."));
        return;
    }
    // An order with no items, an item without a product id, a quantity below 1, or a product
    // missing from the loaded catalogue all stop editing before the cart is touched.
    if (items.isEmpty()) {
        _publishError(QStringLiteral("This order has no items and cannot be edited."));
        return;
    }
    Cart lines;
    for (const OrderItemModel& item : items) {
        if (!item.productId || item.productId->trimmed().isEmpty()) {
            _publishError(QStringLiteral(
                "This order contains a deleted or unidentified product and cannot be edited safely."));
            return;
        }
        if (item.qty < 1) {
            _publishError(QStringLiteral("This order contains an invalid quantity and cannot be edited."));
            return;
        }
        const auto product = std::find_if(state().products.begin(), state().products.end(),
                                          [&](const ProductPtr& p) { return p->id == *item.productId; });
        if (product == state().products.end()) {
            _publishError(QStringLiteral("Product \"%1\" is no longer available. This order cannot be edited safely.")
                              .arg(item.productNameSnapshot));
            return;
        }
        // The order keeps its stored prices; today's catalogue prices do not apply.
        lines.append(std::make_shared<const CartItemModel>(
            CartItemModel{(*product)->id, (*product)->name, item.unitPrice, (*product)->iconCodePoint, item.qty}));
    }
    // The cart is set first and the editing fields after it, in two states; the edited order keeps
    // its own tax switch and percentage.
    _emitCartUpdate(lines);

    PosState editing = state();
    editing.editingOrderId = order.id;
    editing.editingOrderNumber = order.orderNumber;
    editing.editingOrderCreatedAt = order.createdAt;
    editing.editingTax = {order.bill.taxEnabled, order.bill.taxPercentage};
    emitState(editing);
}

void PosBloc::_onCancelOrderEditing()
{
    // Cancelling is refused while the edit is being saved; otherwise the cart empties and every
    // editing field is cleared.
    if (state().isUpdatingOrder()) {
        return;
    }
    _emitCartUpdate({});
    PosState next = state();
    _leaveEditing(next);
    emitState(next);
}

QCoro::Task<void> PosBloc::_onPrintBill(std::optional<Payment> payment)
{
    // While an order is being edited, printing means updating that order.
    if (state().isEditing()) {
        co_await guarded(_onUpdateOrderRequested(payment));
        co_return;
    }
    // While a bill is in progress, a second request does nothing.
    if (state().isPrinting) {
        co_return;
    }
    if (state().cartItems.isEmpty()) {
        _publishError(cartIsEmpty);
        co_return;
    }
    const Cart lines = state().cartItems;
    // Cash short of the bill with the stored tax is refused before anything is recorded.
    if (payment) {
        try {
            // The total comes from the repository's bill for the lines, so 500 handed over against
            // a 525 total is refused; a failure while reading that bill is reported and nothing is
            // recorded.
            if (!payment->settledFor(_repository->billFor(lines).totalAmount)) {
                _publishError(payment::shortMessage);
                co_return;
            }
        } catch (const std::exception& error) {
            qCDebug(lcPosBloc) << "Reading the tax settings failed:" << error.what();
            _publishError(_printErrorMessage(error));
            co_return;
        }
    }
    PosState printing = state();
    printing.isPrinting = true;
    emitState(printing);

    std::optional<Failure> failure;
    // saleStored stays true on a printer error, since only printing failed; any other error means
    // nothing was saved, so the cart is kept.
    bool saleStored = true;
    try {
        co_await guarded(_repository->printBill(lines, payment));
    } catch (const PrinterException& error) {
        failure = Failure{error.kind(), _printErrorMessage(error)};
    } catch (const std::exception& error) {
        qCDebug(lcPosBloc) << "Saving a bill failed:" << error.what();
        failure = Failure{FailureKind::general, _printErrorMessage(error)};
        saleStored = false;
    }

    // The catalogue is reloaded and the cart emptied only after a stored sale.
    if (saleStored) {
        _refreshProductsAfterSale();
        _emitCartUpdate({});
    }
    // Every path that reaches here clears isPrinting and is followed by exactly one notice,
    // success or error.
    PosState done = state();
    done.isPrinting = false;
    emitState(done);
    emitEffect(failure ? Notice::error(*failure)
                       : Notice::success(QStringLiteral("Bill printed successfully")));
}

QCoro::Task<void> PosBloc::_onOpenDrawerRequested()
{
    std::optional<Failure> failure;
    try {
        co_await guarded(_repository->openCashDrawer());
    } catch (const std::exception& error) {
        // The drawer has no busy flag: each request is tried and answered with its own notice.
        failure = Failure{PrinterException::kindOf(error), _printingErrorMessage(error)};
    }
    emitEffect(failure ? Notice::error(*failure)
                       : Notice::success(QStringLiteral("Cash drawer opened")));
}

QCoro::Task<void> PosBloc::_onUpdateOrderRequested(std::optional<Payment> payment)
{
    if (state().isPrinting) {
        co_return;
    }
    if (state().cartItems.isEmpty()) {
        _publishError(cartIsEmpty);
        co_return;
    }
    // A blank editing id counts as none.
    if (!state().editingOrderId || state().editingOrderId->trimmed().isEmpty()) {
        _publishError(QStringLiteral("No order is currently being edited."));
        co_return;
    }
    const Cart lines = state().cartItems;
    const QString orderId = *state().editingOrderId;
    if (!state().editingOrderNumber || !state().editingOrderCreatedAt) {
        _publishError(QStringLiteral("The original order details are unavailable."));
        co_return;
    }
    const qint64 orderNumber = *state().editingOrderNumber;
    const QDateTime createdAt = *state().editingOrderCreatedAt;
    // The order keeps its own stored percentage, not the limited one of the calculation.
    TaxCalculation bill = TaxCalculation::from(lines, state().editingTax);
    bill.taxPercentage = state().editingTax.percentage;
    if (payment) {
        // The payment is replaced by its settled form for the new total; an empty result means the
        // cash is short, and nothing is saved.
        payment = payment->settledFor(bill.totalAmount);
        if (!payment) {
            _publishError(payment::shortMessage);
            co_return;
        }
    }

    PosState updating = state();
    updating.isPrinting = true;
    emitState(updating);

    // The sale is updated first. If saving fails, isPrinting is cleared and the cart and editing
    // fields stay as they were.
    try {
        _repository->updateSale(lines, orderId, bill, cart::totalItems(lines), payment);
    } catch (const std::exception& error) {
        PosState failed = state();
        failed.isPrinting = false;
        emitState(failed);
        _publishError(_updateErrorMessage(error));
        co_return;
    }
    // From here the update is stored, so a later printing failure no longer keeps the cart or the
    // editing state.
    _refreshProductsAfterSale();

    std::optional<Failure> printingFailure;
    try {
        // The reprinted bill carries the order's original number and creation time.
        co_await guarded(_repository->printUpdatedBill(createdAt, lines, orderNumber, bill, payment));
    } catch (const std::exception& error) {
        printingFailure = Failure{PrinterException::kindOf(error), _printingErrorMessage(error)};
    }

    // Whether printing worked or not, the cart empties and editing ends; a printing failure is
    // reported together with the update's success.
    _emitCartUpdate({});
    PosState done = state();
    _leaveEditing(done);
    done.isPrinting = false;
    emitState(done);
    emitEffect(printingFailure
                   ? Notice::error(QStringLiteral("Order updated successfully, but printing failed: ") +
                                       printingFailure->message,
                                   printingFailure->kind)
                   : Notice::success(QStringLiteral("Order updated and bill printed successfully")));
}
