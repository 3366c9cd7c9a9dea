// Typing one character in the counter's search with 500 products on show, until the window has
// been painted again: the filter, the grid model reset and the repaint of the real window.

#include "app/app_router.h"
#include "app/my_app.h"
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "shared/preferences/preferences_store.h"
#include "shared/ui/app_theme.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Setup counts as done, so the window opens on the counter.
class SetupDone final : public PreferencesStore {
public:
    std::optional<bool> readBool(const QString&) const override { return true; }
    bool writeBool(const QString&, bool) override { return true; }
};

void BM_CounterSearchKeystroke(benchmark::State& state)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tillora.*=false"));
    QTemporaryDir folder;
    ServiceLocator registry;
    configureDependencies(registry, folder.path());
    registry.registerLazySingleton<PreferencesStore>([](ServiceLocator&) { return std::make_shared<SetupDone>(); });
    registry.get<CategoryHelper>()->addCategory(QStringLiteral("General"));
    auto products = registry.get<ProductsHelper>();
    for (int i = 0; i < 500; ++i) {
        ProductModel product;
        product.name = QStringLiteral("Product %1 %2").arg(i, 3, 10, QLatin1Char('0')).arg(i % 2 ? "tea" : "rice");
        product.price = 10 + i % 90;
        product.category = QStringLiteral("General");
        product.stock = i % 12;
        products->addProduct(product);
    }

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

    // Alternate between narrowing to half the products and showing all of them again.
    bool narrowed = false;
    for (auto _ : state) {
        if (narrowed) {
            QTest::keyClick(search, Qt::Key_Backspace);
        } else {
            QTest::keyClick(search, Qt::Key_A);
        }
        narrowed = !narrowed;
        app.window()->repaint();
    }
}
BENCHMARK(BM_CounterSearchKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
