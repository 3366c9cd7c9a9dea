/*
 * Shows the reports screen as a stack of three views: a loading spinner, a failure message and the
 * scrollable dashboard. The bloc drives everything. Each state change calls _render, which picks
 * the view and pushes figures into the header, tiles and lists. One-off notices go to _tell, which
 * shows snackbars or the printer dialog. User actions go back to the bloc as events: the tab
 * loader sends Started, the header buttons send the report events, and the date dialog sends
 * DateChanged.
 */
#include "features/report/view/reports_page.h"

#include "features/report/bloc/reports_bloc.h"
#include "features/report/view/adaptive_card_pair.h"
#include "features/report/view/kpi_tile.h"
#include "features/report/view/payment_totals_list.h"
#include "features/report/view/report_card.h"
#include "features/report/view/report_date_dialog.h"
#include "features/report/view/report_number_text.h"
#include "features/report/view/reports_header.h"
#include "features/report/view/top_selling_list.h"
#include "features/report/view/weekly_sales_chart.h"
#include "shared/navigation/app_navigator.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/printer_unavailable_dialog.h"
#include "shared/ui/responsive_page_scaffold.h"
#include "shared/ui/show_app_dialog.h"
#include "shared/ui/tab_data_loader.h"

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int sectionSpacing = 14;
constexpr int tileSpacing = 10;
// Room below the cards for the floating navigation bar.
constexpr int endSpace = 100;

constexpr char32_t shoppingBagGlyph = 0xF1CC;
constexpr char32_t rupeeGlyph = 0xEAF0;
constexpr char32_t receiptGlyph = 0xEF6E;
constexpr char32_t percentGlyph = 0xEB58;
constexpr char32_t barChartGlyph = 0xE26B;
constexpr char32_t flameGlyph = 0xEF55;
constexpr char32_t paymentsGlyph = 0xE870;

const QColor kpiGreen = QColor::fromRgb(0x16A34A);
const QColor kpiPurple = QColor::fromRgb(0x7C3AED);
const QColor kpiOrange = QColor::fromRgb(0xEA580C);
const QColor flameOrange = QColor::fromRgb(0xFF6B35);

// A missing message and an empty one both count as nothing to show.
bool isSet(const std::optional<QString>& message) { return message && !message->isEmpty(); }

// This is true only for a transition out of loading into success or empty. Other state changes,
// such as a download flag flipping, do not hand the chart its series again.
bool finishedLoading(const ReportsState& previous, const ReportsState& current)
{
    return previous.status == ApiFetchStatus::loading &&
           (current.status == ApiFetchStatus::success || current.status == ApiFetchStatus::empty);
}

} // namespace

ReportsPage::ReportsPage(ReportsBloc& bloc, AppNavigator& navigator, QWidget* parent)
    : QWidget(parent)
    , _bloc(bloc)
    , _navigator(navigator)
    , _body(new QStackedWidget)
    , _loadingView(BusySpinner::centredView(QStringLiteral("reportsLoading"), 32))
    , _failureText(new QLabel)
    , _dashboard(_buildDashboard())
{
    setObjectName(QStringLiteral("reportsPage"));
    _failureText->setObjectName(QStringLiteral("reportsFailure"));
    _failureText->setTextFormat(Qt::PlainText);
    _failureText->setAlignment(Qt::AlignCenter);
    _failureText->setWordWrap(true);
    FontPalette::apply(_failureText, FontPalette::body14(this));
    _body->addWidget(_loadingView);
    _body->addWidget(_failureText);
    _body->addWidget(_dashboard);

    // The loader decides when to call this callback, and each call posts Started to the bloc.
    auto* loader = new TabDataLoader([this] { _bloc.add(ReportsEvent::Started{}); },
                                     new ResponsivePageScaffold(QString(), _body));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(loader);

    // The download button sends the DownloadAndPrintSalesReport event, and the print button sends
    // PrintSalesReport.
    connect(_header, &ReportsHeader::downloadClicked, this,
            [this] { _bloc.add(ReportsEvent::DownloadAndPrintSalesReport{}); });
    connect(_header, &ReportsHeader::printClicked, this,
            [this] { _bloc.add(ReportsEvent::PrintSalesReport{}); });
    connect(_header, &ReportsHeader::dateClicked, this, &ReportsPage::_pickDate);

    // Every state change rerenders the page, but the chart only receives a new series when a load
    // has just finished.
    _bloc.listen(this, [this](const ReportsState& previous, const ReportsState& current) {
        _render(current);
        if (finishedLoading(previous, current)) {
            _chart->showLoadedSeries(current.weeklySales);
        }
    });
    _bloc.listenEffects(this, [this](const ReportsNotice& notice) { _tell(notice); });
    // These two calls show the bloc's current state straight away, so the page is filled before
    // any change arrives.
    _chart->showLoadedSeries(_bloc.state().weeklySales);
    _render(_bloc.state());
}

QWidget* ReportsPage::_buildDashboard()
{
    _header = new ReportsHeader;
    _chart = new WeeklySalesChart;
    _topSelling = new TopSellingList;
    auto* chartCard = new ReportCard(QStringLiteral("Sales Analytics"), barChartGlyph,
                                     AppColors::primary, _chart);
    chartCard->setObjectName(QStringLiteral("salesAnalyticsCard"));
    auto* topSellingCard =
        new ReportCard(QStringLiteral("Top Selling"), flameGlyph, flameOrange, _topSelling);
    topSellingCard->setObjectName(QStringLiteral("topSellingCard"));

    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("reportsDashboard"));
    auto* layout = new QVBoxLayout(column);
    // The top margin is 8, and the bottom margin of endSpace leaves scroll room under the last
    // card.
    layout->setContentsMargins(0, 8, 0, endSpace);
    layout->setSpacing(sectionSpacing);
    layout->addWidget(_header);
    layout->addWidget(_buildKpiStrip());
    // The pair places the chart card and the top-selling card 6:4 side by side on wide screens,
    // and stacks them otherwise.
    layout->addWidget(new AdaptiveCardPair(chartCard, topSellingCard));
    _paymentTotals = new PaymentTotalsList;
    _paymentsCard = new ReportCard(QStringLiteral("Payments"), paymentsGlyph, kpiGreen, _paymentTotals);
    _paymentsCard->setObjectName(QStringLiteral("paymentsCard"));
    layout->addWidget(_paymentsCard);
    layout->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("reportsScroll"));
    // A resizable widget with no horizontal scrollbar makes the column follow the viewport's
    // width, which AdaptiveCardPair relies on when it chooses its direction.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    scroll->setWidget(column);
    return scroll;
}

QWidget* ReportsPage::_buildKpiStrip()
{
    // The order of this table matters, because _render fills _tiles by index: 0 is products sold,
    // 1 revenue, 2 subtotal and 3 tax. The values start empty until the first render.
    const struct {
        const char* objectName;
        KpiItem item;
    } tiles[] = {
        {"kpiProductsSold",
         {QStringLiteral("Products Sold Today"), {}, shoppingBagGlyph, AppColors::primary}},
        {"kpiRevenue", {QStringLiteral("Revenue Today"), {}, rupeeGlyph, kpiGreen}},
        {"kpiSubtotal", {QStringLiteral("Subtotal Today"), {}, receiptGlyph, kpiPurple}},
        {"kpiTax", {QStringLiteral("Tax Collected Today"), {}, percentGlyph, kpiOrange}},
    };
    auto* strip = new QWidget;
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(tileSpacing);
    for (const auto& tile : tiles) {
        auto* widget = new KpiTile(tile.item);
        widget->setObjectName(QString::fromLatin1(tile.objectName));
        layout->addWidget(widget, 1);
        _tiles.append(widget);
    }
    return strip;
}

void ReportsPage::_render(const ReportsState& state)
{
    // The spinner only replaces the dashboard when nothing has loaded yet. A reload, such as one
    // after a date change, keeps the previous figures on screen while it runs.
    if (state.status == ApiFetchStatus::loading && !state.salesSummary) {
        _body->setCurrentWidget(_loadingView);
    } else if (state.status == ApiFetchStatus::failure) {
        // The failure's own words come as a notice; the general text stays.
        _failureText->setText(QStringLiteral("Failed to load reports"));
        _body->setCurrentWidget(_failureText);
    } else {
        _body->setCurrentWidget(_dashboard);
    }

    _header->render(state, state.selectedDate.value_or(_bloc.today()));
    // Without a summary, the tiles show a default-constructed model's figures instead of keeping
    // stale values.
    const SalesSummaryModel summary = state.salesSummary.value_or(SalesSummaryModel{});
    _tiles.at(0)->setValue(QString::number(summary.totalItems));
    // Revenue is shown in whole rupees, while subtotal and tax keep their paise; 62.5 shows as "₹
    // 62.50".
    _tiles.at(1)->setValue(reporttext::wholeRupees(summary.totalRevenue));
    _tiles.at(2)->setValue(reporttext::rupeesWithPaise(summary.totalSubtotal));
    _tiles.at(3)->setValue(reporttext::rupeesWithPaise(summary.totalTax));
    _topSelling->render(state.topProducts);
    // Shown once the day has a payment recorded: a shop that never asks sees no change.
    _paymentTotals->render(state.paymentTotals);
    _paymentsCard->setVisible(hasRecordedPayments(state.paymentTotals));
}

void ReportsPage::_tell(const ReportsNotice& notice)
{
    // A failure with an empty message is treated like no failure, so only its success message, if
    // any, is shown.
    if (notice.failure && !notice.failure->message.isEmpty()) {
        const Failure& failure = *notice.failure;
        // For printer-related failures, the dialog offers the printer setup route. The success
        // message is captured by value and only shown after the dialog closes.
        if (needsPrinterSetup(failure.kind)) {
            // The success, if any, follows once the dialog is closed.
            PrinterUnavailableDialog::show(
                failure.message, this,
                {.openPrinterSetup = [this] { _navigator.go(QStringLiteral("/printer-setup")); },
                 .afterClose = [this, success = notice.success] { _showSuccess(success); }});
            return;
        }
        // A notice replaces the one on show: the success goes first so that a failure that
        // comes with it (the PDF was made, printing it failed) stays to be read.
        _showSuccess(notice.success);
        AppSnackbar::showError(failure.message);
    } else {
        _showSuccess(notice.success);
    }
}

void ReportsPage::_showSuccess(const std::optional<QString>& message)
{
    if (isSet(message)) {
        AppSnackbar::showSuccess(*message);
    }
}

// The dialog proposes the selected day or today, and it bounds the choice between
// firstSelectableDate() and today, so future days cannot be picked. The QPointer guards against
// the dialog being destroyed along with this page before it answers. Only an accepted answer posts
// DateChanged, and the dialog is then deleted later in either case.
void ReportsPage::_pickDate()
{
    const QDate today = _bloc.today();
    QPointer<ReportDateDialog> dialog = new ReportDateDialog(
        _bloc.state().selectedDate.value_or(today), firstSelectableDate(), today, this);
    // A missing answer compares unequal to Accepted, so it is handled like a cancel.
    QCoro::connect(showAppDialog(dialog), this, [this, dialog](std::optional<int> answer) {
        if (dialog.isNull()) {
            return;
        }
        if (answer == QDialog::Accepted) {
            _bloc.add(ReportsEvent::DateChanged{dialog->chosenDate()});
        }
        dialog->deleteLater();
    });
}
