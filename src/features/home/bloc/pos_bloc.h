#pragma once

#include "features/home/bloc/pos_event.h"
#include "features/home/bloc/pos_state.h"
#include "shared/bloc/bloc.h"

#include <memory>

class PosRepository;

// The sales counter: product filters, the cart and its totals, printing bills, and editing a
// past order.
class PosBloc final : public Bloc<PosState, PosEvent::Any> {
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
    // The cart with one more of the product, named in a success notice.
    PosState _withAnnouncedAddition(const ProductModel& product) const;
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
    // Every error the counter shows is set here, so its kind never lags behind its text.
    static void _setError(PosState& state, const QString& message,
                          FailureKind kind = FailureKind::general);
    void _publishError(const QString& message);
    static void _leaveEditing(PosState& state);
    void _onEditOrderRequested(const OrderHistoryModel& order, const QList<OrderItemModel>& items);
    void _onCancelOrderEditing();

    QCoro::Task<void> _onPrintBill(std::optional<Payment> payment);
    QCoro::Task<void> _onUpdateOrderRequested(std::optional<Payment> payment);
    QCoro::Task<void> _onOpenDrawerRequested();

    std::shared_ptr<PosRepository> _repository;
};
