// A barcode scan at the counter with 10 000 products in the catalogue, from the scanner's last
// key (Enter) until the window, cart included, has been painted again: the burst is recognised,
// the product is looked up by its barcode, added to the cart, and the screen redrawn.

#include "app/app_router.h"
#include "app/my_app.h"
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/helper/category_helper.h"
#include "shared/preferences/preferences_store.h"
#include "shared/ui/app_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <benchmark/benchmark.h>

namespace {

// Setup counts as done, so the window opens on the counter.
class SetupDone final : public PreferencesStore {
public:
    std::optional<bool> readBool(const QString&) const override { return true; }
    bool writeBool(const QString&, bool) override { return true; }
};

// Product i has the barcode 890 followed by i in ten digits.
void storeProducts(SQLite::Database& db, const QString& categoryId)
{
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(
        db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
            "INSERT INTO products (id, name, price, category_id, barcode, stock, created_at, "
            "updated_at) SELECT 'p' || i, 'Product ' || i, 10 + i % 90, ?, "
            "printf('890%010d', i), i % 12, '2025-01-01T00:00:00.000', "
            "'2025-01-01T00:00:00.000' FROM n");
    insert.bind(1, categoryId.toStdString());
    insert.exec();
    transaction.commit();
}

class Scanner {
public:
    explicit Scanner(QWidget* receiver)
        : _receiver(receiver)
    {
    }

    // The code at 8 ms a key, as a scanner types it; the ending Enter is sent by end().
    void type(const QString& code)
    {
        _now += 1000;
        for (const QChar digit : code) {
            send(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), QString(digit));
            send(QEvent::KeyRelease, Qt::Key_0 + digit.digitValue(), QString(digit));
        }
    }

    void end() { send(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r")); }
    void endRelease() { send(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r")); }

private:
    void send(QEvent::Type type, int key, const QString& text)
    {
        _now += 4;
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(_now);
        QApplication::sendEvent(_receiver, &event);
    }

    QWidget* _receiver;
    quint64 _now = 100'000;
};

void BM_BarcodeScanToCartRepainted(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    ServiceLocator registry;
    configureDependencies(registry, folder.path());
    registry.registerLazySingleton<PreferencesStore>(
        [](ServiceLocator&) { return std::make_shared<SetupDone>(); });
    auto database = registry.get<AppDatabase>();
    database->init();
    const CategoryModel general =
        registry.get<CategoryHelper>()->addCategory(QStringLiteral("General"));
    storeProducts(database->database(), general.id);

    AppTheme::install(*qApp);
    MyApp app(registry);
    app.start();
    app.window()->resize(1280, 800);
    QTest::qWait(800);
    auto* search = app.window()->findChild<QLineEdit*>(QStringLiteral("counterSearchField"));
    if (search == nullptr) {
        state.SkipWithError("The counter's search field was not found");
        return;
    }
    search->setFocus();

    Scanner scanner(search);
    int scans = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Twenty products spread through the catalogue, most beyond the counter's own list.
        scanner.type(QStringLiteral("890%1").arg((scans % 20) * 499, 10, 10, QLatin1Char('0')));
        state.ResumeTiming();
        scanner.end();
        QCoreApplication::sendPostedEvents();
        app.window()->repaint();
        state.PauseTiming();
        scanner.endRelease();
        ++scans;
        state.ResumeTiming();
    }
    if (!search->text().isEmpty()) {
        state.SkipWithError("Scanned digits reached the search field");
    }
}
BENCHMARK(BM_BarcodeScanToCartRepainted)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
