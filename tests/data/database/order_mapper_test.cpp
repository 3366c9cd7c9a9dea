/*
 * Checks how OrderMapper turns SQLite result rows into order and line models. Each row comes from
 * a literal SELECT on an in-memory database, so every test picks each column's value and its
 * storage type itself. The tests cover counts stored as reals, a line whose product is gone, how a
 * stored creation time is cut to milliseconds or refused, and which payment method values give a
 * payment.
 */
#include "data/database/order_mapper.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

TEST(OrderRecordsTest, ReadsOrdersWhateverNumberTypeSQLiteHandsBack)
{
    SQLite::Database db(":memory:");
    // The order number and item count arrive as reals (7.0, 3.0) and the amount as an integer
    // (118), yet they must read as whole numbers and a double. tax_details_known 0 reads as false
    // while tax_enabled 1 reads as true. The time's six fraction digits, .123456, must come out as
    // 123 milliseconds.
    SQLite::Statement order(db, "SELECT 'o1' AS id, 7.0 AS order_number, 118 AS total_amount, 3.0 AS total_items, "
                                "'2025-03-07T21:05:09.123456' AS created_at, 100 AS subtotal, 1 AS tax_enabled, "
                                "18 AS tax_percentage, 18.0 AS tax_amount, 0 AS tax_details_known, "
                                "NULL AS payment_method, NULL AS amount_received, NULL AS change_given");
    ASSERT_TRUE(order.executeStep());
    const OrderHistoryModel read = OrderMapper::orderFromRow(order);

    EXPECT_EQ(read.orderNumber, 7);
    EXPECT_EQ(read.bill.totalAmount, 118.0);
    EXPECT_EQ(read.totalItems, 3);
    EXPECT_EQ(read.createdAt, QDateTime(QDate(2025, 3, 7), QTime(21, 5, 9, 123)));
    EXPECT_TRUE(read.bill.taxEnabled);
    EXPECT_FALSE(read.taxDetailsKnown);
}

TEST(OrderRecordsTest, LineOfADeletedProductKeepsItsName)
{
    SQLite::Database db(":memory:");
    // A NULL product_id must give an empty product id while the name snapshot "Milk" stays. The
    // quantity stored as the real 2.0 reads as 2.
    SQLite::Statement line(db, "SELECT NULL AS product_id, 'Milk' AS product_name_snapshot, 2.0 AS qty, "
                               "10 AS unit_price, 19.5 AS line_total");
    ASSERT_TRUE(line.executeStep());
    EXPECT_EQ(OrderMapper::itemFromRow(line), (OrderItemModel{std::nullopt, "Milk", 2, 10.0, 19.5}));
}

TEST(OrderRecordsTest, TheStoredTimeIsCutNotRoundedAndAnUnreadableOneFailsTheRead)
{
    SQLite::Database db(":memory:");
    const auto readOrder = [&db](const char* createdAt) {
        // The time is bound as a parameter, so one SQL text serves every case. Order number 12 is
        // the one the error message must name.
        SQLite::Statement order(db, "SELECT 'o1' AS id, 12 AS order_number, 5 AS total_amount, "
                                    "1 AS total_items, ? AS created_at, 5 AS subtotal, "
                                    "0 AS tax_enabled, 0 AS tax_percentage, 0 AS tax_amount, "
                                    "1 AS tax_details_known, NULL AS payment_method, "
                                    "NULL AS amount_received, NULL AS change_given");
        order.bind(1, createdAt);
        EXPECT_TRUE(order.executeStep());
        return OrderMapper::orderFromRow(order);
    };

    // .999700 must become 999 milliseconds. Rounding it up would carry over into 2026-03-06
    // 00:00:00, a different day.
    EXPECT_EQ(readOrder("2026-03-05T23:59:59.999700").createdAt,
              QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999)));

    // Both the empty text and plain words must throw std::runtime_error quoting the text as
    // stored. Reaching ADD_FAILURE means the read returned instead.
    for (const char* unreadable : {"", "not a time"}) {
        try {
            readOrder(unreadable);
            ADD_FAILURE() << "read an order stored at \"" << unreadable << "\"";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(
                QString::fromUtf8(error.what()),
                QStringLiteral("The time of order #12 cannot be read: \"%1\"").arg(unreadable));
        }
    }
}

TEST(OrderRecordsTest, ThePaymentIsReadOnlyForAKnownMethod)
{
    SQLite::Database db(":memory:");
    const auto paymentOf = [&db](const char* method, const char* received, const char* change) {
        // Method, received and change are pasted in as SQL literals, so a case can pass NULL or a
        // quoted text for any of them.
        SQLite::Statement order(
            db, std::string("SELECT 'o1' AS id, 1 AS order_number, 65.49 AS total_amount, "
                            "1 AS total_items, '2026-03-05T10:00:00.000000' AS created_at, "
                            "65.49 AS subtotal, 0 AS tax_enabled, 0 AS tax_percentage, "
                            "0 AS tax_amount, 1 AS tax_details_known, ") +
                    method + " AS payment_method, " + received + " AS amount_received, " + change +
                    " AS change_given");
        EXPECT_TRUE(order.executeStep());
        return OrderMapper::orderFromRow(order).payment;
    };
    // Only cash keeps the amount received and the change. With upi or other the payment is
    // Payment::by the method. A NULL method gives no payment even when amounts are stored, and so
    // does the unrecognised 'cheque'.
    EXPECT_EQ(paymentOf("'cash'", "100", "34.51"), (Payment{PaymentMethod::cash, 100.0, 34.51}));
    EXPECT_EQ(paymentOf("'upi'", "NULL", "NULL"), Payment::by(PaymentMethod::upi));
    EXPECT_EQ(paymentOf("'other'", "NULL", "NULL"), Payment::by(PaymentMethod::other));
    EXPECT_EQ(paymentOf("NULL", "100", "34.51"), std::nullopt);
    EXPECT_EQ(paymentOf("'cheque'", "NULL", "NULL"), std::nullopt);
}
