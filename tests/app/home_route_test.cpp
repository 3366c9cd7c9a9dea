// The "/home" location: which values open the counter on an order, and the screen's identity.

#include "app/app_router.h"
#include "app/my_app.h"
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "features/home/view/home_page.h"
#include "features/home/view/home_route.h"
#include "shared/ui/app_snackbar.h"
#include "support/memory_preferences_store.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds an order with the given id and a fixed order number of 7, so two calls with the same id
// give equal orders and the equality checks below compare by content.
OrderHistoryModel order(const QString& id)
{
    OrderHistoryModel model;
    model.id = id;
    model.orderNumber = 7;
    return model;
}

// One cart line shared by every case, made of a product id, a name and three numeric fields laid
// out as OrderItemModel declares them.
const QList<OrderItemModel> items{{QStringLiteral("p1"), QStringLiteral("Green tea"), 2, 10, 20}};

} // namespace

TEST(HomeRoute, OnlyAMapWithAnOrderAndItsLinesOpensTheCounterOnIt)
{
    // Every value here must count as "no order": orderToEdit gives nothing and key gives an empty
    // text. The last two cases show that a map needs both entries with their exact types, so an
    // order held as a text, or lines held as a plain variant list, makes the whole map plain.
    const struct {
        const char* shape;
        QVariant extra;
    } plain[] = {
        {"nothing", QVariant()},
        {"a text", QVariant(QStringLiteral("o1"))},
        {"the order alone", QVariant::fromValue(order(QStringLiteral("o1")))},
        {"a map without lines",
         QVariantMap{{"order", QVariant::fromValue(order(QStringLiteral("o1")))}}},
        {"a map whose order is a text",
         QVariantMap{{"order", QStringLiteral("o1")}, {"items", QVariant::fromValue(items)}}},
        {"a map whose lines are a list of variants",
         QVariantMap{{"order", QVariant::fromValue(order(QStringLiteral("o1")))},
                     {"items", QVariantList{QVariant::fromValue(items.first())}}}},
    };
    for (const auto& c : plain) {
        SCOPED_TRACE(c.shape);
        EXPECT_EQ(HomeRoute::orderToEdit(c.extra), std::nullopt);
        // Every plain value gives the same empty key, so they all share one plain counter screen.
        EXPECT_EQ(HomeRoute::key(c.extra), QString());
    }

    // Round trip: editExtra packs an order with its lines, and orderToEdit must hand both back
    // unchanged.
    const std::optional<OrderToEdit> edit =
        HomeRoute::orderToEdit(HomeRoute::editExtra(order(QStringLiteral("o1")), items));
    ASSERT_TRUE(edit.has_value());
    EXPECT_EQ(edit->order, order(QStringLiteral("o1")));
    EXPECT_EQ(edit->items, items);
    // The key is "edit-" followed by the order id, so order o1 gives "edit-o1", and the key
    // differs for each order.
    EXPECT_EQ(HomeRoute::key(HomeRoute::editExtra(order(QStringLiteral("o1")), items)),
              QStringLiteral("edit-o1"));
    // An order without lines still opens the counter on it; the counter then says why it cannot.
    EXPECT_EQ(HomeRoute::key(HomeRoute::editExtra(order(QStringLiteral("o2")), {})),
              QStringLiteral("edit-o2"));
}

TEST(HomeRoute, EachOrderGetsAFreshCounterAndTheSameOrderKeepsIt)
{
    QTemporaryDir folder;
    ServiceLocator registry;
    // Builds the real dependencies on a temporary folder, then registers an in-memory preferences
    // store that has setup marked as completed; after start the router is expected to be on
    // "/home".
    configureDependencies(registry, folder.path());
    auto preferences = std::make_shared<MemoryPreferencesStore>();
    preferences->writeBool(QStringLiteral("setup_completed"), true);
    registry.registerLazySingleton<PreferencesStore>(
        [preferences](ServiceLocator&) { return preferences; });
    // The database is initialised before the app is built and started.
    registry.get<AppDatabase>()->init();
    MyApp app(registry);
    app.start();
    AppRouter& router = app.router();

    ASSERT_EQ(router.location(), QStringLiteral("/home"));
    // QPointer reads null if the router deletes a screen it has replaced, so the comparisons below
    // stay valid.
    QPointer<QWidget> plain = router.currentScreen();
    ASSERT_NE(qobject_cast<HomePage*>(plain), nullptr);

    // An order key that differs from the plain empty key must give a new HomePage, not the plain
    // one.
    router.go(QStringLiteral("/home"), HomeRoute::editExtra(order(QStringLiteral("o1")), items));
    QPointer<QWidget> first = router.currentScreen();
    EXPECT_NE(first, plain);
    ASSERT_NE(qobject_cast<HomePage*>(first), nullptr);

    // The same order gives the same key "edit-o1", so the router keeps the screen it already has.
    router.go(QStringLiteral("/home"), HomeRoute::editExtra(order(QStringLiteral("o1")), items));
    EXPECT_EQ(router.currentScreen(), first);

    router.go(QStringLiteral("/home"), HomeRoute::editExtra(order(QStringLiteral("o2")), items));
    QPointer<QWidget> second = router.currentScreen();
    EXPECT_NE(second, first);
    ASSERT_NE(qobject_cast<HomePage*>(second), nullptr);

    // A value of another shape opens the plain counter.
    router.go(QStringLiteral("/home"), QVariantMap{{"order", QStringLiteral("o2")}});
    EXPECT_NE(router.currentScreen(), second);
    ASSERT_NE(qobject_cast<HomePage*>(router.currentScreen()), nullptr);
    // Clears the snackbar host before this test's app and its widgets are destroyed at the end of
    // the scope.
    AppSnackbar::setHost(nullptr);
}
