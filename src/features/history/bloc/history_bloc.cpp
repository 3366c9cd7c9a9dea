#include "features/history/bloc/history_bloc.h"

#include "features/history/domain/history_repository.h"
#include "printing/setup/printer_exception.h"
#include "printing/tickets/receipt_print_service.h"
#include "shared/bloc/overloaded.h"

#include <QLoggingCategory>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

Q_LOGGING_CATEGORY(lcHistoryBloc, "tillora.history")

namespace {

const QString duplicatePrinted = QStringLiteral("Duplicate bill printed successfully");
const QString duplicateFailed = QStringLiteral("Failed to print duplicate bill");

// The failure of a piece of work, or none; a struct because a task cannot carry a bare
// exception_ptr as its value.
struct Outcome {
    std::exception_ptr failure;
};

// Everything is caught here, away from the handler's own guarded wait, whose stop when the state
// machine is gone must reach the runtime.
QCoro::Task<Outcome> outcomeOf(QCoro::Task<void> work)
{
    try {
        co_await std::move(work);
    } catch (...) {
        co_return Outcome{std::current_exception()};
    }
    co_return Outcome{};
}

} // namespace

QString HistoryEvent::toString(const Any& event)
{
    return std::visit(
        Overloaded{
            [](const Started&) { return QStringLiteral("HistoryEvent.started()"); },
            [](const Refreshed&) { return QStringLiteral("HistoryEvent.refreshed()"); },
            [](const OrderExpanded& e) {
                return QStringLiteral("HistoryEvent.orderExpanded(orderId: %1)").arg(e.orderId);
            },
            [](const ClearOrders&) { return QStringLiteral("HistoryEvent.clearOrders()"); },
            [](const ReprintRequested& e) {
                return QStringLiteral("HistoryEvent.reprintRequested(order: %1)")
                    .arg(::toString(e.order));
            },
        },
        event);
}

HistoryBloc::HistoryBloc(std::shared_ptr<HistoryRepository> repository,
                         std::shared_ptr<ReceiptPrintService> receipts, QObject* parent)
    : Bloc(HistoryState{}, parent)
    , _repository(std::move(repository))
    , _receipts(std::move(receipts))
{
}

QString HistoryBloc::_reprintErrorMessage(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PrinterException& error) {
        return error.message();
    } catch (const std::logic_error&) {
        // A failed state or range check (BusinessRuleError among them) is a fault of the program,
        // not something the shop can act on.
        return duplicateFailed;
    } catch (const std::bad_cast&) {
        return duplicateFailed;
    } catch (const std::bad_variant_access&) {
        return duplicateFailed;
    } catch (const std::bad_optional_access&) {
        return duplicateFailed;
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        return text.isEmpty() ? duplicateFailed : text;
    } catch (...) {
        return duplicateFailed;
    }
}

void HistoryBloc::_onEvent(HistoryEvent::Any event)
{
    using namespace HistoryEvent;
    std::visit(Overloaded{
                   // A refresh loads exactly as the first load does.
                   [this](const Started&) { _onStarted(); },
                   [this](const Refreshed&) { _onStarted(); },
                   [this](const OrderExpanded& e) { _onOrderExpanded(e.orderId); },
                   [this](const ClearOrders&) { _onClearOrders(); },
                   [this](const ReprintRequested& e) { run(_onReprintRequested(e.order)); },
               },
               event);
}

void HistoryBloc::_onStarted()
{
    // The old list stays on show while the new one loads.
    HistoryState loading = state();
    loading.status = ApiFetchStatus::loading;
    emitState(loading);

    const ResponseResult<QList<OrderHistoryModel>> result = _repository->getOrders();
    HistoryState next = state();
    if (result.isFailure()) {
        next.status = ApiFetchStatus::failure;
        emitState(next);
        emitEffect(Notice::error(result.errorMessageOr(QStringLiteral("Failed to load history"))));
        return;
    }
    next.orders = result.value();
    next.status = next.orders.isEmpty() ? ApiFetchStatus::empty : ApiFetchStatus::success;
    emitState(next);
    _refreshOpenOrder();
}

void HistoryBloc::_refreshOpenOrder()
{
    const std::optional<QString> openId = state().expandedOrderId;
    if (!openId) {
        return;
    }
    const QList<OrderHistoryModel> orders = state().orders;
    const bool stillListed =
        std::any_of(orders.begin(), orders.end(),
                    [&](const OrderHistoryModel& order) { return order.id == *openId; });
    if (stillListed) {
        _loadOrderItems(*openId);
    } else {
        _closeOpenOrder();
    }
}

void HistoryBloc::_closeOpenOrder()
{
    HistoryState closed = state();
    closed.expandedOrderId.reset();
    closed.orderItems.clear();
    emitState(closed);
}

void HistoryBloc::_onOrderExpanded(const QString& orderId)
{
    if (state().expandedOrderId == orderId) {
        _closeOpenOrder();
    } else {
        _loadOrderItems(orderId);
    }
}

void HistoryBloc::_loadOrderItems(const QString& orderId)
{
    // Only one order is open at a time: opening this one closes any other.
    HistoryState opening = state();
    opening.expandedOrderId = orderId;
    opening.itemsStatus = ApiFetchStatus::loading;
    opening.orderItems.clear();
    emitState(opening);

    const ResponseResult<QList<OrderItemModel>> result = _repository->getOrderItems(orderId);
    HistoryState next = state();
    if (result.isFailure()) {
        next.itemsStatus = ApiFetchStatus::failure;
        emitState(next);
        emitEffect(
            Notice::error(result.errorMessageOr(QStringLiteral("Failed to load order items"))));
        return;
    }
    next.itemsStatus = ApiFetchStatus::success;
    next.orderItems = result.value();
    emitState(next);
}

void HistoryBloc::_onClearOrders()
{
    HistoryState clearing = state();
    clearing.clearOrdersStatus = ApiFetchStatus::loading;
    emitState(clearing);

    const ResponseResult<bool> result = _repository->clearOrders();
    HistoryState next = state();
    if (result.isFailure()) {
        // The list stays as it was: nothing was deleted.
        next.clearOrdersStatus = ApiFetchStatus::failure;
        emitState(next);
        emitEffect(
            Notice::error(result.errorMessageOr(QStringLiteral("Failed to clear order history"))));
        return;
    }
    next.status = ApiFetchStatus::empty;
    next.clearOrdersStatus = ApiFetchStatus::success;
    next.orders.clear();
    next.orderItems.clear();
    next.expandedOrderId.reset();
    emitState(next);
    emitEffect(Notice::success(QStringLiteral("Order history cleared successfully")));
}

QCoro::Task<void> HistoryBloc::_onReprintRequested(OrderHistoryModel order)
{
    HistoryState printing = state();
    printing.isPrinting = true;
    emitState(printing);

    const Outcome printed = co_await guarded(outcomeOf(_printDuplicate(order)));
    const std::exception_ptr failure = printed.failure;

    // Other events may have changed the state while the printer worked.
    HistoryState done = state();
    done.isPrinting = false;
    emitState(done);
    emitEffect(failure ? Notice::error(_reprintErrorMessage(failure))
                       : Notice::success(duplicatePrinted));
}

QCoro::Task<void> HistoryBloc::_printDuplicate(OrderHistoryModel order)
{
    // Fresh from the database: the lines on show may belong to another order or be stale.
    const ResponseResult<QList<OrderItemModel>> lines = _repository->getOrderItems(order.id);
    if (lines.isFailure()) {
        qCDebug(lcHistoryBloc) << "Reading the lines of order" << order.id
                               << "for a duplicate bill failed:" << lines.errorMessage();
        throw std::runtime_error(
            lines.errorMessageOr(QStringLiteral("Failed to load order items for reprint"))
                .toStdString());
    }
    QList<ReceiptItemModel> items;
    items.reserve(lines.value().size());
    for (const OrderItemModel& line : lines.value()) {
        // The stored line total, as the shop was charged, not price times quantity again.
        items.append(ReceiptItemModel{line.productNameSnapshot, line.qty, line.lineTotal});
    }
    // The stored time is local; Qt converts it through the same local time zone the bill uses.
    const Instant createdAt{std::chrono::milliseconds(order.createdAt.toMSecsSinceEpoch())};
    co_await guarded(
        _receipts->printReceipt(order.orderNumber, createdAt, std::move(items), order.bill, order.payment, true));
}
