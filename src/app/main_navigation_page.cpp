#include "app/main_navigation_page.h"

#include "shared/navigation/app_navigator.h"
#include "app/navigation_bar.h"
#include "shared/ui/floating_bar_metrics.h"

#include <QVBoxLayout>

#include <array>

namespace {

struct ShellDestination {
    NavigationBarEntry item;
    QString location;
};

// Glyphs are code points of the bundled Material Icons font, which holds only the filled set.
// An unselected item draws the outline of its filled glyph, the nearest this font comes to the
// outlined set; the clock with arrow and the bar chart are drawn from lines in every set, so they
// look the same either way.
const std::array<ShellDestination, 6>& destinations()
{
    static const std::array<ShellDestination, 6> table{{
        {{QStringLiteral("Home"), QStringLiteral("navItem_home"), QChar(0xEA12), true},
         QStringLiteral("/home")}, // storefront
        {{QStringLiteral("Products"), QStringLiteral("navItem_products"), QChar(0xE1A1), true},
         QStringLiteral("/products")}, // inventory_2
        {{QStringLiteral("Category"), QStringLiteral("navItem_category"), QChar(0xE574), true},
         QStringLiteral("/categories")}, // category
        {{QStringLiteral("History"), QStringLiteral("navItem_history"), QChar(0xE889), false},
         QStringLiteral("/history")}, // history
        {{QStringLiteral("Reports"), QStringLiteral("navItem_reports"), QChar(0xE26B), false},
         QStringLiteral("/report")}, // bar_chart
        {{QStringLiteral("Printer Setup"), QStringLiteral("navItem_printerSetup"), QChar(0xE8AD),
          true},
         QStringLiteral("/printer-setup")}, // print
    }};
    return table;
}

QList<NavigationBarEntry> barEntries()
{
    QList<NavigationBarEntry> entries;
    for (const ShellDestination& destination : destinations()) {
        entries.append(destination.item);
    }
    return entries;
}

} // namespace

MainNavigationPage::MainNavigationPage(AppNavigator& navigator, QWidget* parent)
    : QWidget(parent)
    , _navigator(navigator)
    , _layout(new QVBoxLayout(this))
    , _bar(new NavigationBar(barEntries(), this))
{
    setObjectName(QStringLiteral("mainNavigationPage"));
    _layout->setContentsMargins(0, 0, 0, 0);
    connect(_bar, &NavigationBar::itemTapped, this, &MainNavigationPage::_onItemTapped);
}

void MainNavigationPage::setChild(QWidget* child, const QString& location)
{
    if (child != _child) {
        if (_child != nullptr) {
            _layout->removeWidget(_child);
            _child->hide();
            _child->deleteLater();
        }
        _child = child;
        _layout->addWidget(child);
        child->show();
        _bar->raise();
    }
    _location = location;
    _bar->setSelectedIndex(_getSelectedIndex(location));
}

int MainNavigationPage::_getSelectedIndex(const QString& location)
{
    const auto& table = destinations();
    for (int index = 1; index < static_cast<int>(table.size()); ++index) {
        if (location.startsWith(table.at(index).location)) {
            return index;
        }
    }
    return 0;
}

void MainNavigationPage::_onItemTapped(int index)
{
    _navigator.go(destinations().at(index).location);
}

void MainNavigationPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _placeNavigationBar();
}

void MainNavigationPage::_placeNavigationBar()
{
    constexpr int margin = FloatingBarMetrics::margin;
    _bar->setGeometry(margin, height() - FloatingBarMetrics::coveredHeight, width() - 2 * margin,
                      FloatingBarMetrics::height);
}
