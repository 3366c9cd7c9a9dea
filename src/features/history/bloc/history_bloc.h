#pragma once

#include "features/history/bloc/history_event.h"
#include "features/history/bloc/history_state.h"
#include "shared/bloc/bloc.h"
#include "shared/result/notice.h"

#include <exception>
#include <memory>

class HistoryRepository;
class ReceiptPrintService;

// The order history: loads the newest orders, opens one at a time to show its lines, prints
// duplicate bills and clears the stored sales. Each outcome is told once as a notice.
class HistoryBloc final : public Bloc<HistoryState, HistoryEvent::Any, Notice> {
    Q_OBJECT

public:
    HistoryBloc(std::shared_ptr<HistoryRepository> repository,
                std::shared_ptr<ReceiptPrintService> receipts, QObject* parent = nullptr);

    // The message a failed duplicate bill shows: a printer's own message unchanged, any other
    // failure's own text, and a fixed text for a programming error.
    static QString _reprintErrorMessage(std::exception_ptr failure);

private:
    void _onEvent(HistoryEvent::Any event) override;

    void _onStarted();
    void _onOrderExpanded(const QString& orderId);
    // Shows the order's lines as stored now, under the order opened last.
    void _loadOrderItems(const QString& orderId);
    // After a reload, the open order's lines are read again (an edit on the counter may have
    // changed them); an order that is no longer listed closes.
    void _refreshOpenOrder();
    // Closes the open order; nothing is read.
    void _closeOpenOrder();
    void _onClearOrders();
    QCoro::Task<void> _onReprintRequested(OrderHistoryModel order);
    QCoro::Task<void> _printDuplicate(OrderHistoryModel order);

    std::shared_ptr<HistoryRepository> _repository;
    std::shared_ptr<ReceiptPrintService> _receipts;
};
