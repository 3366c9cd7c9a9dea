#pragma once

#include "features/home/bloc/pos_event.h"
#include "features/home/bloc/pos_state.h"
#include "shared/bloc/bloc.h"
#include "shared/result/notice.h"

#include <memory>

class PosRepository;

// The sales counter: product filters, the cart and its totals, printing bills, and editing a
// past order. Outcomes are told once as notices, a failure with its kind.
class PosBloc final : public Bloc<PosState, PosEvent::Any, Notice> {
    Q_OBJECT

public:
    explicit PosBloc(std::shared_ptr<PosRepository> repository, QObject* parent = nullptr);

    // Texts the counter shows for failures.
    static QString _sentenceLower(const QString& message);
    static QString _printErrorMessage(const std::exception& error);
    static QString _updateErrorMessage(const std::exception& error);
    static QString _printingErrorMessage(const std::exception& error);
    static QList<ProductPtr> _filterProducts(const QStringList& categories, const QList<ProductPtr>& products,
                                             const QString& query, int index);

private:
    void _onEvent(PosEvent::Any event) override;

    void _load(bool withLoadingStep, const QString& failureMessage);
    void _applyFilter(int index, const QString& query);
    void _addToCart(const QString& productId);
    // The cart with one more of `product`, as a tap on its card gives it.
    Cart _cartWith(const ProductModel& product) const;
    // Puts one more of the product in the cart and names it in a success notice.
    void _addAnnounced(const ProductModel& product);
    static Notice _addedNotice(const ProductModel& product);
    void _onBarcodeScanned(const QString& code);
    void _onSearchSubmitted(const QString& text);
    void _onBarcodeProductChosen(const std::optional<QString>& productId);
    // Adds the only product with the barcode, or offers the choice among several; false when
    // none has it.
    bool _addByBarcode(const QString& code);
    // Replaces the line at `index` through `change`, unless an order update runs or the index is
    // outside the cart.
    template <typename Change>
    void _changeLine(int index, Change&& change);
    void _emitCartUpdate(const Cart& lines);
    PosState _withCart(const Cart& lines) const;
    void _refreshProductsAfterSale();
    void _publishError(const QString& message);
    static void _leaveEditing(PosState& state);
    void _onEditOrderRequested(const OrderHistoryModel& order, const QList<OrderItemModel>& items);
    void _onCancelOrderEditing();

    QCoro::Task<void> _onPrintBill(std::optional<Payment> payment);
    QCoro::Task<void> _onUpdateOrderRequested(std::optional<Payment> payment);
    QCoro::Task<void> _onOpenDrawerRequested();

    std::shared_ptr<PosRepository> _repository;
};
