#pragma once

#include "shared/models/order_history_model.h"

namespace SQLite {
class Statement;
}

// Maps rows of the sale_orders and sale_items tables to order records.
class OrderMapper {
public:
    // The current row of a query over sale_orders with the columns of the record's names
    // (id, order_number, total_amount, total_items, created_at, subtotal, tax_enabled,
    // tax_percentage, tax_amount, tax_details_known). Throws std::runtime_error naming the order
    // when its stored time cannot be read.
    static OrderHistoryModel orderFromRow(const SQLite::Statement& row);

    // The current row of a query over sale_items with the columns product_id,
    // product_name_snapshot, qty, unit_price and line_total.
    static OrderItemModel itemFromRow(const SQLite::Statement& row);
};
