// The history screen shows an order at the minute and on the day it was stored, never rounded into
// the next one, and says so when an order's stored time cannot be read instead of making one up.

#include "app/app_router.h"
#include "features/history/bloc/history_bloc.h"
#include "features/history/stored_orders.h"
#include "features/history/view/order_list_view.h"
#include "support/app_screen_fixture.h"
#include "support/scoped_time_zone.h"

using namespace historytest;

namespace {

// Tests that the history screen shows each stored order at the exact minute and day it was stored,
// and that an order whose time cannot be read makes the load fail. The time zone is set to
// Pacific/Kiritimati, which is UTC+14, so any shift of the stored time would change the hour
// shown, and for order #2 the day as well. openHistory goes to the history route and waits until
// the bloc's status is no longer idle or loading. listedOrders then reads column 0 of each row.
class StoredOrderTimeTest : public AppScreenFixture {
protected:
    HistoryBloc& history() { return app->blocs().get<HistoryBloc>(); }
    SQLite::Database& db() { return registry.get<AppDatabase>()->database(); }

    void openHistory()
    {
        app->router().go(QStringLiteral("/history"));
        ASSERT_TRUE(waitUntil([this] {
            const ApiFetchStatus status = history().state().status;
            return status != ApiFetchStatus::idle && status != ApiFetchStatus::loading;
        }));
    }

    QStringList listedOrders() const
    {
        QStringList rows;
        const QAbstractItemModel* model = find<OrderListView>(QStringLiteral("orderList"))->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            rows << model->index(row, 0).data().toString();
        }
        return rows;
    }

    ScopedTimeZone zone{"Pacific/Kiritimati"};
};

} // namespace

TEST_F(StoredOrderTimeTest, OrdersAreListedAtTheMinuteAndOnTheDayTheyWereStored)
{
    storeOrder(db(), {.number = 1, .createdAt = "2026-03-05T10:14:59.999999", .total = 5});
    // Rounding 23:59:59.999700 up to the minute or millisecond would give midnight on 06/03, but
    // the expected row keeps 11:59 PM on 05/03.
    storeOrder(db(), {.number = 2, .createdAt = "2026-03-05T23:59:59.999700", .total = 7});

    openHistory();

    // Rows are expected newest first, so order #2 comes before order #1.
    EXPECT_EQ(listedOrders(), (QStringList{"Order #2, Paid, 05/03/2026 11:59 PM, ₹7.00",
                                           "Order #1, Paid, 05/03/2026 10:14 AM, ₹5.00"}));
}

TEST_F(StoredOrderTimeTest, AnOrderWhoseTimeCannotBeReadIsReportedNotShownWithAMadeUpTime)
{
    // Order #1 has no createdAt and order #2 has an unreadable one. The snackbar names order #2
    // with its raw text.
    storeOrder(db(), {.number = 1, .total = 5});
    storeOrder(db(), {.number = 2, .createdAt = "garbled", .total = 7});

    openHistory();

    EXPECT_EQ(history().state().status, ApiFetchStatus::failure);
    EXPECT_TRUE(waitUntil([] {
        return AppSnackbar::current() ==
               SnackbarMessage{QStringLiteral("The time of order #2 cannot be read: \"garbled\""),
                               SnackbarKind::error};
    }));
    const auto* list = find<OrderListView>(QStringLiteral("orderList"));
    // A failed load shows no partial list: either no list view exists or it has no rows.
    EXPECT_TRUE(list == nullptr || list->model()->rowCount() == 0);
}
