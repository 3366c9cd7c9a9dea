// Names and messages that come from the shop's data are shown as typed: markup characters in
// them are text, never markup, on every screen that shows them, in their tooltips and notices.

#include "app/app_router.h"
#include "features/history/view/order_list_view.h"
#include "features/home/view/product_grid_model.h"
#include "features/home/view/product_grid_view.h"
#include "features/printer_setup/view/printer_tile.h"
#include "shared/ui/elided_text.h"
#include "support/app_screen_fixture.h"
#include "support/shown_text.h"

#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

namespace {

const QString categoryName = QStringLiteral("<b>Deals</b>");
const QString productName = QStringLiteral("<img src=\"tea.png\"> Tea");

// The visible labels under `root` whose text holds `typed`, or whose accessible name does (an
// elided label's text may be cut).
QList<QLabel*> labelsHolding(const QWidget& root, const QString& typed)
{
    QList<QLabel*> found;
    for (QLabel* label : root.findChildren<QLabel*>()) {
        if (label->isVisibleTo(root.window()) &&
            (label->text().contains(typed) || label->accessibleName() == typed)) {
            found.append(label);
        }
    }
    return found;
}

// What the tooltip of `widget` shows once the pointer rests on it.
QString tooltipShown(QWidget& widget)
{
    QHelpEvent event(QEvent::ToolTip, widget.rect().center(),
                     widget.mapToGlobal(widget.rect().center()));
    QApplication::sendEvent(&widget, &event);
    const QString shown = QToolTip::isVisible() ? shownText(QToolTip::text()) : QString();
    QToolTip::hideText();
    return shown;
}

class ShopTextTest : public AppScreenFixture {
protected:
    ShopTextTest()
    {
        storeSaleOf(categoryName, productName, 10, 2);
        window()->resize(1280, 800);
        window()->show();
    }

    void go(const QString& location)
    {
        app->router().go(location);
        QTest::qWait(300);
    }

    // Every label of the window that shows `typed` shows it character for character, and so
    // does its tooltip when it has one; at least one label shows it.
    void expectShownAsTyped(const QString& typed, const char* where)
    {
        SCOPED_TRACE(where);
        QList<QLabel*> labels;
        EXPECT_TRUE(waitUntil([&] {
            labels = labelsHolding(*window(), typed);
            return !labels.isEmpty();
        })) << qPrintable(typed);
        for (QLabel* label : labels) {
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_TRUE(shownText(*label).contains(typed)) << qPrintable(shownText(*label));
            if (qobject_cast<ElidedLabel*>(label) != nullptr) {
                EXPECT_EQ(tooltipShown(*label), typed);
            }
        }
    }
};

} // namespace

TEST_F(ShopTextTest, CategoryAndProductNamesShowTheirMarkupCharacters)
{
    go(QStringLiteral("/categories"));
    expectShownAsTyped(categoryName, "category card");

    go(QStringLiteral("/home"));
    auto* grid = find<ProductGridView>(QStringLiteral("productGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitUntil([grid] { return grid->model()->rowCount() == 1; }));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 0)).center());
    expectShownAsTyped(productName, "cart line");

    go(QStringLiteral("/history"));
    auto* orders = find<OrderListView>(QStringLiteral("orderList"));
    ASSERT_TRUE(waitUntil([orders] { return orders->model()->rowCount() == 1; }));
    QTest::mouseClick(orders->viewport(), Qt::LeftButton, {}, orders->headerRect(0).center());
    expectShownAsTyped(productName, "open order");

    go(QStringLiteral("/report"));
    expectShownAsTyped(productName, "top sellers");
}

TEST_F(ShopTextTest, NoticesShowTheirMarkupCharacters)
{
    const QString message = QStringLiteral("Could not save <b>Deals</b> & <i>more</i>");
    AppSnackbar::showError(message);
    expectShownAsTyped(message, "snackbar");
}

TEST(PrinterTileText, NameAndAddressShowTheirMarkupCharacters)
{
    PrinterSetupDevice printer;
    printer.name = QStringLiteral("<b>Counter</b> printer");
    printer.type = PrinterKind::network;
    printer.address = QStringLiteral("<i>10.0.0.7</i>");
    PrinterTile tile(printer);
    const struct {
        const char* label;
        QString shown;
    } lines[] = {{"printerName", printer.name}, {"printerDetail", *printer.address}};
    for (const auto& line : lines) {
        SCOPED_TRACE(line.label);
        const auto* label = tile.findChild<QLabel*>(QString::fromLatin1(line.label));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(shownText(*label), line.shown);
    }
}
