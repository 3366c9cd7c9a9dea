/*
 * Checks the weekly sales chart in two layers. Its static helpers pick the y-axis ceiling, the
 * grid step, the peak bar, and the tooltip and axis texts, and they are called directly against
 * tables of expected values. The fixture then feeds four-day series through the stub repository,
 * opens the reports screen and drives the chart widget. It checks the no-sales text and the peak
 * badge, reads bar colours back from a grabbed image, and follows the touched bar through hover,
 * press and release while its width grows and shrinks over time. saveScreen keeps images of the
 * states reached.
 */
#include "features/report/view/weekly_sales_chart.h"

#include "features/report/view/reports_screen_fixture.h"

#include <gtest/gtest.h>

using namespace reportstest;

TEST(WeeklySalesChartRules, ScalePeakAndAmountTexts)
{
    // Every row fits a ceiling of 1.25 times the largest amount and a step of one fifth of that
    // ceiling: 300 gives 375 and 75, 80 gives 100 and 20, and 0.4 gives 0.5 and 0.1. All-zero and
    // empty series both fall back to 100 and 20 and have no peak.
    const struct {
        QList<double> amounts;
        double maxY;
        double step;
        std::optional<int> peak;
    } series[] = {
        // The later of two equal maxima is the peak.
        {{100, 300, 300, 50}, 375, 75, 2}, {{0, 0, 0, 0}, 100, 20, std::nullopt},
        {{}, 100, 20, std::nullopt},       {{80, 0, 0, 0}, 100, 20, 0},
        {{0, 0, 0, 0.4}, 0.5, 0.1, 3},
    };
    for (const auto& s : series) {
        QList<WeeklySalesDataModel> bars;
        for (double amount : s.amounts) {
            bars.append({QStringLiteral("day"), amount});
        }
        // Failures are labelled by the number of bars, with -1 marking the empty series.
        SCOPED_TRACE(bars.size() > 0 ? bars.size() : -1);
        const double max = WeeklySalesChart::_maxAmount(bars);
        EXPECT_DOUBLE_EQ(WeeklySalesChart::_chartMaxY(max), s.maxY);
        EXPECT_DOUBLE_EQ(WeeklySalesChart::_horizontalInterval(max), s.step);
        EXPECT_EQ(WeeklySalesChart::_peakIndex(bars), s.peak);
    }

    // Tooltip text rounds to whole rupees with comma grouping, so 999.5 becomes ₹1,000. Axis text
    // uses one decimal of lakhs from 100000 up and one decimal of thousands from 1000 up. 999.5 is
    // below that threshold, so it prints as a rounded 1000 with no K.
    const struct {
        double amount;
        const char* tooltip;
        const char* axis;
    } amounts[] = {
        {150000, "₹150,000", "1.5L"},
        {1234, "₹1,234", "1.2K"},
        {750, "₹750", "750"},
        {1234567.4, "₹1,234,567", "12.3L"},
        {999.5, "₹1,000", "1000"},
        {100000, "₹100,000", "1.0L"},
        {0, "₹0", "0"},
    };
    for (const auto& a : amounts) {
        EXPECT_EQ(WeeklySalesChart::_fmt(a.amount), QString::fromUtf8(a.tooltip));
        EXPECT_EQ(WeeklySalesChart::_shortFmt(a.amount), QString::fromUtf8(a.axis));
    }
}

namespace {

class WeeklySalesChartTest : public ReportsScreenFixture {
protected:
    void showSeries(std::initializer_list<double> amounts)
    {
        repository->weeklySales =
            ResponseResult<QList<WeeklySalesDataModel>>::success(bars(amounts));
        open();
    }

    // The pointer over `at` with no button held.
    void hover(QPoint at) const
    {
        QMouseEvent move(QEvent::MouseMove, at, chart()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart(), &move);
    }

    // Splits the width right of the left axis into four equal slots, one per bar of these series,
    // and returns the middle of slot `index`. The point sits 10 pixels above the bottom axis, near
    // the foot, where even a short bar is drawn.
    QPoint barCentre(int index) const
    {
        const QRect plot = chart()->rect();
        const double slot = (plot.width() - WeeklySalesChart::leftAxisWidth) / 4.0;
        return {WeeklySalesChart::leftAxisWidth + static_cast<int>(slot * (index + 0.5)),
                plot.bottom() - WeeklySalesChart::bottomAxisHeight - 10};
    }
};

} // namespace

TEST_F(WeeklySalesChartTest, WithoutSalesSaysSoAndShowsNoPeak)
{
    showSeries({0, 0, 0, 0});
    EXPECT_TRUE(on("chartNoSales")->isVisibleTo(&screen));
    EXPECT_FALSE(on("chartPeakBadge")->isVisibleTo(&screen));
    saveScreen(QStringLiteral("reports-no-sales"));
}

TEST_F(WeeklySalesChartTest, ThePeakIsTheLatestLargestDayAndHoverShowsItsAmount)
{
    // The two 300s sit at indexes 1 and 2; the peak, and so the badge date, belong to index 2.
    showSeries({100, 300, 300, 50});
    EXPECT_FALSE(on("chartNoSales")->isVisibleTo(&screen));
    EXPECT_TRUE(on("chartPeakBadge")->isVisibleTo(&screen));
    EXPECT_EQ(on<QLabel>("chartPeakText")->text(), QStringLiteral("Peak: 5 Mar"));
    saveScreen(QStringLiteral("reports-sales"));

    // The peak bar is amber, the others blue, near their feet.
    const QImage drawn = chart()->grab().toImage();
    const QColor peakFoot = drawn.pixelColor(barCentre(2));
    const QColor otherFoot = drawn.pixelColor(barCentre(1));
    EXPECT_GT(peakFoot.red(), 200) << qPrintable(peakFoot.name());
    EXPECT_LT(otherFoot.red(), 60) << qPrintable(otherFoot.name());

    // Hovering bar 1 makes it the touched bar even though bar 2 is the peak.
    hover(barCentre(1));
    EXPECT_EQ(chart()->touchedIndex(), 1);
    // The touched bar widens over a short moment rather than jumping.
    EXPECT_LT(chart()->_barWidth(1), WeeklySalesChart::touchedBarWidth);
    EXPECT_TRUE(
        waitUntil([this] { return chart()->_barWidth(1) == WeeklySalesChart::touchedBarWidth; }));
    EXPECT_EQ(chart()->_barWidth(0), WeeklySalesChart::barWidth);
    saveScreen(QStringLiteral("reports-tooltip"));
    // A press on another bar moves the touch there, and release clears it. Both bars that were
    // touched then shrink back to the normal width.
    QTest::mousePress(chart(), Qt::LeftButton, {}, barCentre(3));
    EXPECT_EQ(chart()->touchedIndex(), 3);
    QTest::mouseRelease(chart(), Qt::LeftButton, {}, barCentre(3));
    EXPECT_EQ(chart()->touchedIndex(), std::nullopt);
    EXPECT_TRUE(waitUntil([this] {
        return chart()->_barWidth(1) == WeeklySalesChart::barWidth &&
               chart()->_barWidth(3) == WeeklySalesChart::barWidth;
    }));
}

TEST_F(WeeklySalesChartTest, RendersTheWholeDashboardInANarrowWindow)
{
    // Pairs a long product name and six-figure amounts with an 800x600 window. 152340.75 is the
    // largest of the four days, so the peak is the last bar.
    repository->summary = ResponseResult<SalesSummaryModel>::success({.orderCount = 12,
                                                                      .totalRevenue = 152340.75,
                                                                      .totalSubtotal = 129102.33,
                                                                      .totalTax = 23238.42,
                                                                      .totalItems = 318});
    repository->topProducts = ResponseResult<QList<TopSellingProductModel>>::success(
        {{"Masala chai with extra ginger and cardamom, large", 120, 6000},
         {"Biscuits", 80, 1600},
         {"Samosa", 60, 900},
         {"Water", 58, 580}});
    repository->weeklySales =
        ResponseResult<QList<WeeklySalesDataModel>>::success(bars({98000, 150000, 0, 152340.75}));
    open({800, 600});
    saveScreen(QStringLiteral("reports-narrow"));
    EXPECT_EQ(on<QLabel>("chartPeakText")->text(), QStringLiteral("Peak: 6 Mar"));
}
