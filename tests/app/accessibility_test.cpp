// Every control a person can use on each screen and dialog of the real window is in the window's
// accessibility tree with a name, so screen readers and automation reach it; and the press
// action of the navigation items and of the open order's buttons does what a click does.

#include "app/app_router.h"
#include "app/navigation_bar.h"
#include "features/history/view/order_list_view.h"
#include "features/home/view/product_grid_view.h"
#include "features/products/view/product_list_view.h"
#include "support/accessibility.h"
#include "support/app_screen_fixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

namespace {

bool isControl(const QWidget* widget)
{
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QTextEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

// A spin box's or a combo box's own line edit is part of its owner.
bool isPartOfAnotherControl(const QWidget* widget)
{
    const QWidget* owner = widget->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(owner) != nullptr ||
           qobject_cast<const QComboBox*>(owner) != nullptr;
}

// The name assistive technology gives `widget`. A combo box is named by its current text, so it
// carries what it is for as its description.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    const QString name = node->text(QAccessible::Name).trimmed();
    if (qobject_cast<QComboBox*>(widget) != nullptr) {
        return node->text(QAccessible::Description).trimmed();
    }
    return name;
}

// Each visible, enabled control under `root` that its window's tree does not reach or that has
// no name, with the count of controls checked.
struct Audit {
    int controls = 0;
    QStringList faults;
};

Audit audit(QWidget* root)
{
    Audit result;
    const QSet<QObject*> reached = accessibleObjectsUnder(root->window());
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!isControl(widget) || isPartOfAnotherControl(widget) || !widget->isVisible() ||
            !widget->isEnabled()) {
            continue;
        }
        ++result.controls;
        const QString id = QStringLiteral("%1 '%2'").arg(
            QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
        if (!reached.contains(widget)) {
            result.faults << id + QStringLiteral(" is not in the accessibility tree");
        }
        if (spokenName(widget).isEmpty()) {
            result.faults << id + QStringLiteral(" has no accessible name");
        }
    }
    return result;
}

class AccessibilityTest : public AppScreenFixture {
protected:
    AccessibilityTest()
    {
        storeSaleOf(QStringLiteral("Tea"), QStringLiteral("Green tea"), 10, 2);
        window()->resize(1280, 800);
        window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window()));
    }

    void expectAllReachedAndNamed(QWidget* root, const QString& where)
    {
        SCOPED_TRACE(where.toStdString());
        const Audit result = audit(root);
        EXPECT_GT(result.controls, 0);
        EXPECT_EQ(result.faults, QStringList());
    }

    // Goes to a screen by the press action of its navigation item and waits for it to settle.
    void pressNavigation(const char* item, const char* location)
    {
        SCOPED_TRACE(location);
        ASSERT_TRUE(pressByAccessibleAction(find<NavigationBarItem>(QString::fromLatin1(item))));
        ASSERT_TRUE(
            waitUntil([&] { return app->router().location() == QString::fromLatin1(location); }));
        QTest::qWait(400);
    }

    // Opens a dialog with `open`, checks its controls and closes it.
    void expectDialogReachedAndNamed(const QString& where, const std::function<void()>& open)
    {
        bool checked = false;
        AppDialogs::setTestHook([&](QDialog& dialog) {
            QTimer::singleShot(100, &dialog, [&] {
                expectAllReachedAndNamed(&dialog, where + QStringLiteral(" dialog"));
                EXPECT_FALSE(dialog.windowTitle().isEmpty()) << qPrintable(where);
                dialog.reject();
                checked = true;
            });
        });
        open();
        EXPECT_TRUE(waitUntil([&checked] { return checked; })) << qPrintable(where);
        AppDialogs::setTestHook({});
        QTest::qWait(100);
    }

    // Opens, checks and closes each dialog that a button on the screen on show opens, given as
    // {what, button}.
    void
    expectDialogsReachedAndNamed(std::initializer_list<std::pair<const char*, const char*>> dialogs)
    {
        for (const auto& [what, button] : dialogs) {
            expectDialogReachedAndNamed(QString::fromLatin1(what),
                                        [this, button = button] { click(button); });
        }
    }

    void click(const char* button)
    {
        auto* target = find<QAbstractButton>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }
};

} // namespace

TEST_F(AccessibilityTest, EveryScreenAndDialogCanBeReachedAndNamed)
{
    ASSERT_TRUE(waitUntil([this] { return app->router().location() == "/home"; }));
    auto* grid = find<ProductGridView>(QStringLiteral("productGrid"));
    ASSERT_TRUE(waitUntil([grid] { return grid->model()->rowCount() == 1; }));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    expectAllReachedAndNamed(window(), QStringLiteral("counter"));
    expectDialogsReachedAndNamed(
        {{"store settings", "settingsButton"}, {"printer unavailable", "printBillButton"}});
    // The Data group while an import waits for its file shows a progress bar and Cancel.
    transferFiles->holdsDialog = true;
    expectDialogReachedAndNamed(QStringLiteral("store settings with data work running"), [this] {
        click("settingsButton");
        QTimer::singleShot(0, window(), [this] { click("importProductsButton"); });
    });
    transferFiles->answerGiven.start(0);

    ASSERT_NO_FATAL_FAILURE(pressNavigation("navItem_products", "/products"));
    expectAllReachedAndNamed(window(), QStringLiteral("products"));
    expectDialogsReachedAndNamed({{"add product", "addProductButton"}});
    auto* products = find<ProductListView>(QStringLiteral("productList"));
    products->setCurrentIndex(products->model()->index(0, 0));
    expectDialogReachedAndNamed(QStringLiteral("edit product"),
                                [products] { QTest::keyClick(products, Qt::Key_Return); });
    expectDialogReachedAndNamed(QStringLiteral("delete product"),
                                [products] { QTest::keyClick(products, Qt::Key_Delete); });

    ASSERT_NO_FATAL_FAILURE(pressNavigation("navItem_category", "/categories"));
    expectAllReachedAndNamed(window(), QStringLiteral("categories"));
    expectDialogsReachedAndNamed({{"add category", "addCategoryButton"},
                                  {"edit category", "editCategoryButton"},
                                  {"delete category", "deleteCategoryButton"}});

    ASSERT_NO_FATAL_FAILURE(pressNavigation("navItem_reports", "/report"));
    expectAllReachedAndNamed(window(), QStringLiteral("reports"));
    expectDialogsReachedAndNamed({{"report date", "reportDateButton"}});

    ASSERT_NO_FATAL_FAILURE(pressNavigation("navItem_printerSetup", "/printer-setup"));
    expectAllReachedAndNamed(window(), QStringLiteral("printer setup"));
    expectDialogsReachedAndNamed({{"add network printer", "addNetworkPrinterButton"}});

    ASSERT_NO_FATAL_FAILURE(pressNavigation("navItem_history", "/history"));
    auto* orders = find<OrderListView>(QStringLiteral("orderList"));
    ASSERT_TRUE(waitUntil([orders] { return orders->model()->rowCount() > 0; }));
    QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->headerRect(0).center());
    auto* edit = find<QAbstractButton>(QStringLiteral("editOrderButton"));
    ASSERT_TRUE(waitUntil([edit] { return edit->isVisible() && edit->isEnabled(); }));
    QTest::qWait(300);
    expectAllReachedAndNamed(window(), QStringLiteral("history with an open order"));
    expectDialogsReachedAndNamed({{"clear orders", "clearAllButton"}});

    // The open order goes to the counter for editing, which shows its own controls.
    ASSERT_TRUE(pressByAccessibleAction(edit));
    ASSERT_TRUE(waitUntil([this] { return app->router().location() == "/home"; }));
    ASSERT_TRUE(waitUntil([this] {
        return find(QStringLiteral("cancelEditingButton")) != nullptr &&
               find(QStringLiteral("cancelEditingButton"))->isVisible();
    }));
    expectAllReachedAndNamed(window(), QStringLiteral("counter editing an order"));
}

TEST_F(AccessibilityTest, FirstRunSetupCanBeReachedAndNamed)
{
    preferences->writeBool(QStringLiteral("setup_completed"), false);
    app->router().go(QStringLiteral("/home"));
    ASSERT_TRUE(waitUntil([this] { return app->router().location() == "/setup"; }));
    QTest::qWait(300);
    expectAllReachedAndNamed(window(), QStringLiteral("setup"));
}
