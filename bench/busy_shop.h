#pragma once

// A busy shop's year, 2024: 500 products, 200 000 orders of 5 lines (1 000 000 lines).
inline constexpr auto busyShop = R"(
    BEGIN;
    INSERT INTO categories VALUES ('c1', 'General', '2024-01-01T08:00:00.000', '2024-01-01T08:00:00.000', 0);
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
    INSERT INTO products (id, name, price, category_id, stock, created_at, updated_at)
    SELECT 'p' || i, 'Product ' || i, 5 + i % 95, 'c1', 1000000, '2024-01-01T08:00:00.000',
           '2024-01-01T08:00:00.000' FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
    INSERT INTO sale_orders (id, order_number, total_amount, subtotal, total_items, business_date,
                             created_at, created_at_epoch_ms, updated_at)
    SELECT 'o' || i, i, 100, 100, 5, date('2024-01-01', '+' || (i / 548) || ' days'),
           date('2024-01-01', '+' || (i / 548) || ' days') || 'T12:00:00.000',
           1704110400000 + i * 60000, date('2024-01-01', '+' || (i / 548) || ' days') || 'T12:00:00.000'
    FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999)
    INSERT INTO sale_items (id, order_id, product_id, product_name_snapshot, qty, unit_price,
                            line_total, business_date, created_at)
    SELECT 'o' || (1 + i / 5) || '_' || (i % 5), 'o' || (1 + i / 5), 'p' || (1 + i % 500),
           'Product ' || (1 + i % 500), 1, 20, 20, '2024-01-01', '2024-01-01T12:00:00.000'
    FROM n;
    COMMIT;
)";
