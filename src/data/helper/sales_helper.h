#pragma once

#include "shared/billing/tax_calculation.h"
#include "shared/models/cart_item_model.h"
#include "shared/models/order_history_model.h"
#include "shared/models/payment.h"
#include "shared/models/recorded_sale_model.h"
#include "shared/models/report_models.h"

#include <QHash>

#include <memory>
#include <optional>

class AppDatabase;
class Clock;
class PreparedStatements;

// Stores sales and reads them back. Each writing operation is one transaction: a sale, an update
// or clearing the history is stored completely, with stock and both summaries, or not at all.
// Failures throw (BusinessRuleError with a user-facing message, SQLite::Exception from the
// database).
class SalesHelper {
public:
    SalesHelper(std::shared_ptr<AppDatabase> database, std::shared_ptr<const Clock> clock);

    // Stores a new numbered order from the cart with the bill's figures and how it was paid
    // (none: not asked).
    RecordedSaleModel recordSale(const Cart& items, const TaxCalculation& bill, qint64 totalItems,
                                 const std::optional<Payment>& payment = std::nullopt);

    // Replaces the lines and figures of an existing order in place; it stays in its day and
    // keeps its number, and stock and summaries change by the difference. The payment replaces
    // the stored one: an edit not asked for its payment leaves none, since the old one was for
    // another total.
    void updateSale(const Cart& items, const QString& orderId, const TaxCalculation& bill,
                    qint64 totalItems, const std::optional<Payment>& payment = std::nullopt);

    // The newest 100 orders, newest first.
    QList<OrderHistoryModel> getOrderHistory();
    // The lines of one order in the order they were stored.
    QList<OrderItemModel> getOrderItems(const QString& orderId);
    // Deletes every order, line and summary row; products, categories, printers and settings
    // stay. All or nothing.
    void clearOrderHistory();

    // One day's totals, read from the daily summary.
    SalesSummaryModel getSalesSummary(QDate date);
    // The day's ten best sellers by units, then by amount.
    QList<TopSellingProductModel> getTopSellingProducts(QDate date);
    // The revenue of the day and the three days before it, oldest first; always four bars.
    QList<WeeklySalesDataModel> getWeeklySalesChart(QDate date);
    // "5 Mar"
    static QString _formatDayLabel(QDate day);

private:
    struct ProductSnapshot {
        std::optional<QString> barcode;
        std::optional<QString> categoryId;
        std::optional<QString> categoryName;
    };
    using Snapshots = QHash<QString, ProductSnapshot>;

    struct OrderDates {
        QString businessDate;
        QString createdAt;
    };
    // What an update needs of the order as stored.
    struct StoredOrder {
        OrderDates dates;
        // Only the amounts are read.
        TaxCalculation bill;
        qint64 totalItems = 0;
        qint64 syncVersion = 0;
    };
    // The stored lines of one product under one name, summed.
    struct StoredLineGroup {
        QString productId;
        QString productName;
        qint64 qty = 0;
        double amount = 0;
    };

    StoredOrder _readOrder(PreparedStatements& statements, const QString& orderId);
    // Refuses an order with a line that names no product or a product whose row is gone.
    QList<StoredLineGroup> _readEditableLines(PreparedStatements& statements,
                                              const QString& orderId);

    Snapshots _loadProductSnapshots(PreparedStatements& statements, const Cart& items);
    // Adds a new order to its day; the day's row is stamped with the order's creation time.
    void _incrementDailySummary(PreparedStatements& statements, const OrderDates& dates,
                                qint64 totalItems, const TaxCalculation& bill);
    void _incrementProductSummary(PreparedStatements& statements, const QString& businessDate,
                                  const std::optional<QString>& categoryId,
                                  const std::optional<QString>& categoryName,
                                  const QString& productId, double lineTotal,
                                  const QString& productName, qint64 qty, const QString& updatedAt);
    // Lowers the stock of each line's product, never below 0.
    void _takeStock(PreparedStatements& statements, const Cart& items, const QString& updatedAt);
    // Inserts the order's lines with their snapshots and adds them to the product summary.
    void _insertLines(PreparedStatements& statements, const QString& orderId, const Cart& items,
                      const Snapshots& snapshots, const OrderDates& dates,
                      const QString& updatedAt);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<const Clock> _clock;
};
