/*
 * Turns the current row of a sale_orders or sale_items query into an order record or a line
 * record, reading columns by name. Whole numbers go through wholeNumber, so a stored 2.0 still
 * reads as 2. The order's time must parse, or the whole read throws. A payment is attached only
 * when its stored method is recognised.
 */
#include "data/database/order_mapper.h"

#include "data/database/sql_values.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Statement.h>

#include <stdexcept>

namespace {

// SQLite may hand back an integer column as a real (2.0) and a real as an integer.
qint64 wholeNumber(const SQLite::Column& column)
{
    // The cast truncates toward zero, so a stored 2.9 becomes 2.
    return column.isFloat() ? static_cast<qint64>(column.getDouble()) : column.getInt64();
}

std::optional<double> optionalAmount(const SQLite::Column& column)
{
    // NULL stays absent instead of reading as 0.0.
    return column.isNull() ? std::nullopt : std::optional(column.getDouble());
}

std::optional<Payment> paymentOf(const SQLite::Statement& row)
{
    // A NULL method is passed on as empty text. When fromStoredText gives no method, the order has
    // no payment at all, whatever amounts were stored.
    const std::optional<PaymentMethod> method =
        payment::fromStoredText(sql::optionalText(row.getColumn("payment_method")).value_or(QString()));
    if (!method) {
        return std::nullopt;
    }
    return Payment{.method = *method,
                   .amountReceived = optionalAmount(row.getColumn("amount_received")),
                   .changeGiven = optionalAmount(row.getColumn("change_given"))};
}

} // namespace

OrderHistoryModel OrderMapper::orderFromRow(const SQLite::Statement& row)
{
    OrderHistoryModel order;
    order.id = sql::text(row.getColumn("id"));
    order.orderNumber = wholeNumber(row.getColumn("order_number"));
    order.totalItems = wholeNumber(row.getColumn("total_items"));
    const QString createdAt = sql::text(row.getColumn("created_at"));
    const std::optional<QDateTime> created = timetext::readLocalIso(createdAt);
    // The time is never defaulted. The error names the order number and the raw text, e.g. order
    // #12 with "".
    if (!created) {
        throw std::runtime_error(QStringLiteral("The time of order #%1 cannot be read: \"%2\"")
                                     .arg(order.orderNumber)
                                     .arg(createdAt)
                                     .toStdString());
    }
    order.createdAt = *created;
    // tax_enabled counts as set only when it equals 1, so a stored 2 reads as off.
    order.bill = TaxCalculation{
        .subtotal = row.getColumn("subtotal").getDouble(),
        .taxEnabled = wholeNumber(row.getColumn("tax_enabled")) == 1,
        .taxPercentage = row.getColumn("tax_percentage").getDouble(),
        .taxAmount = row.getColumn("tax_amount").getDouble(),
        .totalAmount = row.getColumn("total_amount").getDouble(),
    };
    // Likewise, a value other than 1 reads as unknown tax details.
    order.taxDetailsKnown = wholeNumber(row.getColumn("tax_details_known")) == 1;
    order.payment = paymentOf(row);
    return order;
}

OrderItemModel OrderMapper::itemFromRow(const SQLite::Statement& row)
{
    OrderItemModel item;
    // product_id may be NULL, which leaves the line without a product link.
    item.productId = sql::optionalText(row.getColumn("product_id"));
    item.productNameSnapshot = sql::text(row.getColumn("product_name_snapshot"));
    item.qty = wholeNumber(row.getColumn("qty"));
    item.unitPrice = row.getColumn("unit_price").getDouble();
    item.lineTotal = row.getColumn("line_total").getDouble();
    return item;
}
