// Typing one character in the counter's search, until the window has been painted again: the
// filter, the grid model reset and the repaint of the real window, with 500 and with 10 000
// products in the catalogue. Against a bare filtered list view of the same names in a window of
// the same size, typed into the same way, one keystroke each in turn.

#include "app/my_app.h"
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "shared/preferences/preferences_store.h"
#include "shared/ui/app_theme.h"
#include "side_by_side.h"

#include <QLineEdit>
#include <QListView>
#include <QLoggingCategory>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <benchmark/benchmark.h>

namespace {

// Setup counts as done, so the window opens on the counter.
class SetupDone final : public PreferencesStore {
public:
    std::optional<bool> readBool(const QString&) const override { return true; }
    bool writeBool(const QString&, bool) override { return true; }
};

// Half the names hold an "a" after the first letter ("... tea"), half do not ("... rice").
void stockCatalogue(SQLite::Database& db, int products)
{
    db.exec("INSERT INTO categories VALUES ('c1', 'General', '2024-01-01T08:00:00.000', "
            "'2024-01-01T08:00:00.000', 0)");
    SQLite::Statement insert(db, R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO products (id, name, price, category_id, stock, created_at, updated_at)
        SELECT 'p' || i, printf('Product %05d %s', i, CASE i % 2 WHEN 1 THEN 'tea' ELSE 'rice' END),
               10 + i % 90, 'c1', i % 12, '2024-01-01T08:00:00.000', '2024-01-01T08:00:00.000'
        FROM n)");
    insert.bind(1, products);
    insert.exec();
}

QStringList productNames(SQLite::Database& db)
{
    QStringList names;
    SQLite::Statement query(db, "SELECT name FROM products ORDER BY name");
    while (query.executeStep()) {
        names << QString::fromStdString(query.getColumn(0).getString());
    }
    return names;
}

// A line edit over a list of names in cards of the counter's size: each keystroke keeps the names
// that hold the text and hands them to the list in one reset, as the counter does.
class BareFilteredList {
public:
    explicit BareFilteredList(QStringList names)
        : _names(std::move(names))
    {
        _shown.setStringList(_names);
        auto* list = new QListView;
        list->setViewMode(QListView::IconMode);
        list->setUniformItemSizes(true);
        list->setGridSize(QSize(240, 200));
        list->setModel(&_shown);
        QObject::connect(_search, &QLineEdit::textChanged, &_shown, [this](const QString& text) {
            _shown.setStringList(_names.filter(text, Qt::CaseInsensitive));
        });
        auto* layout = new QVBoxLayout(&_window);
        layout->addWidget(_search);
        layout->addWidget(list);
        _window.resize(1280, 800);
        _window.show();
    }

    QWidget& window() { return _window; }
    QLineEdit* search() const { return _search; }

private:
    const QStringList _names;
    QWidget _window;
    QLineEdit* _search = new QLineEdit(&_window);
    QStringListModel _shown;
};

// Alternates between narrowing to half the products and showing all of them again.
class Typist {
public:
    void keystroke(QWidget& window, QLineEdit* search)
    {
        QTest::keyClick(search, _narrowed ? Qt::Key_Backspace : Qt::Key_A);
        _narrowed = !_narrowed;
        window.repaint();
    }

private:
    bool _narrowed = false;
};

void BM_CounterSearchKeystroke(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    ServiceLocator registry;
    configureDependencies(registry, folder.path());
    registry.registerLazySingleton<PreferencesStore>([](ServiceLocator&) { return std::make_shared<SetupDone>(); });
    SQLite::Database& db = registry.get<AppDatabase>()->database();
    stockCatalogue(db, static_cast<int>(state.range(0)));

    AppTheme::install(*qApp);
    MyApp app(registry);
    app.start();
    app.window()->resize(1280, 800);
    BareFilteredList bare(productNames(db));
    QTest::qWait(800);
    auto* search = app.window()->findChild<QLineEdit*>(QStringLiteral("counterSearchField"));
    if (search == nullptr) {
        state.SkipWithError("The counter's search field was not found");
        return;
    }

    SideBySide figures;
    Typist cashier;
    Typist baseline;
    for (auto _ : state) {
        figures.program([&] { cashier.keystroke(*app.window(), search); });
        figures.baseline([&] { baseline.keystroke(bare.window(), bare.search()); });
    }
    figures.report(state);
}
BENCHMARK(BM_CounterSearchKeystroke)->Arg(500)->Arg(10000)->Unit(benchmark::kMillisecond)
    ->Iterations(100);

} // namespace
