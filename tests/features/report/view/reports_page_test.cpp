// The reports screen driven with real clicks, over a state machine on a scripted repository.

#include "features/report/view/reports_screen_fixture.h"

#include "features/report/view/report_date_dialog.h"
#include "shared/ui/spinner_button.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

using namespace reportstest;

namespace {

// Adds lookups for the two output buttons and the current snack bar on top of the screen fixture,
// and a way to drop a shown notice between the steps of one test.
class ReportsPageTest : public ReportsScreenFixture {
protected:
    // Goes through on(), so a renamed button fails the test with its name and then yields nullptr.
    SpinnerButton* download() const { return on<SpinnerButton>("downloadReportButton"); }
    SpinnerButton* print() const { return on<SpinnerButton>("printReportButton"); }

    // Both the text and the kind must match, so an error notice with the expected text still fails
    // a success check.
    bool snackbarShows(const QString& text, SnackbarKind kind) const
    {
        return AppSnackbar::current() == SnackbarMessage{text, kind};
    }

    // Takes down the notice on show, so the next one is the next step's.
    void resetNotices()
    {
        // The host is put back on the same window at once, so later notices still show in this
        // screen.
        AppSnackbar::setHost(nullptr);
        AppSnackbar::setHost(&screen);
    }
};

const SalesSummaryModel daySummary{.orderCount = 5,
                                   .totalRevenue = 1249.60,
                                   .totalSubtotal = 1187.1,
                                   .totalTax = 62.5,
                                   .totalItems = 14};

} // namespace

TEST_F(ReportsPageTest, ShowsTheDaysFiguresAndTopSellers)
{
    // All answers are set before open(), which waits for the first load, so the first screen
    // already shows them.
    repository->summary = ResponseResult<SalesSummaryModel>::success(daySummary);
    repository->topProducts = ResponseResult<QList<TopSellingProductModel>>::success(
        {{"Masala tea", 9, 450.4}, {"Biscuits", 3, 60}, {"Samosa", 1, 15}, {"Water", 1, 10}});
    // bars() labels these "3 Mar" to "6 Mar", so the day's revenue is the last bar.
    repository->weeklySales =
        ResponseResult<QList<WeeklySalesDataModel>>::success(bars({0, 0, 0, 1249.6}));
    open();

    EXPECT_EQ(kpiValue("kpiProductsSold"), QStringLiteral("14"));
    EXPECT_EQ(kpiValue("kpiRevenue"), QStringLiteral("₹ 1250"));
    EXPECT_EQ(kpiValue("kpiSubtotal"), QStringLiteral("₹ 1187.10"));
    EXPECT_EQ(kpiValue("kpiTax"), QStringLiteral("₹ 62.50"));
    // The button text is compared with bloc.today() in ISO form, not a fixed date, so it follows
    // whatever the state machine takes as today.
    EXPECT_EQ(on<QPushButton>("reportDateButton")->text(), bloc.today().toString(Qt::ISODate));

    QStringList rows;
    for (QWidget* row : screen.findChildren<QWidget*>(QStringLiteral("topSellerRow"))) {
        // Each row reads as rank, name, orders and amount; the name comes from the label's
        // accessible name, not its text.
        rows.append(QStringLiteral("%1 %2 | %3 | %4")
                        .arg(row->findChild<QLabel*>("topSellerRank")->text(),
                             row->findChild<QLabel*>("topSellerName")->accessibleName(),
                             row->findChild<QLabel*>("topSellerOrders")->text(),
                             row->findChild<QLabel*>("topSellerAmount")->text()));
    }
    // Amounts are whole with no currency sign (450.4 shows as "450"), and the count keeps "orders"
    // even for 1.
    EXPECT_EQ(rows, (QStringList{"1 Masala tea | 9 orders | 450", "2 Biscuits | 3 orders | 60",
                                 "3 Samosa | 1 orders | 15", "4 Water | 1 orders | 10"}));
    EXPECT_FALSE(on("topSellingEmpty")->isVisibleTo(&screen));

    // Only these two answers are emptied; the checks follow add() with no wait, so the reload's
    // result must be on screen when add returns.
    repository->summary = ResponseResult<SalesSummaryModel>::success({});
    repository->topProducts = ResponseResult<QList<TopSellingProductModel>>::success({});
    bloc.add(ReportsEvent::DateChanged{QDate(2026, 3, 1)});
    EXPECT_TRUE(on("topSellingEmpty")->isVisibleTo(&screen));
    EXPECT_EQ(on<QLabel>("topSellingEmpty")->text(), QStringLiteral("No sales yet"));
    EXPECT_EQ(kpiValue("kpiRevenue"), QStringLiteral("₹ 0"));
    EXPECT_EQ(on<QPushButton>("reportDateButton")->text(), QStringLiteral("2026-03-01"));
}

TEST_F(ReportsPageTest, AFailedLoadShowsItsErrorUntilTheNextLoad)
{
    // The failure carries only a message, which the screen must pass on word for word.
    repository->summary = ResponseResult<SalesSummaryModel>::failure("database is locked");
    open();
    EXPECT_TRUE(snackbarShows("database is locked", SnackbarKind::error));
    // The notice has cleared the message: the general text stays.
    EXPECT_TRUE(on("reportsFailure")->isVisibleTo(&screen));
    EXPECT_EQ(on<QLabel>("reportsFailure")->text(), QStringLiteral("Failed to load reports"));

    // A refresh with a good answer must replace the failure text with the dashboard.
    repository->summary = ResponseResult<SalesSummaryModel>::success(daySummary);
    bloc.add(ReportsEvent::Refreshed{});
    EXPECT_TRUE(on("reportsDashboard")->isVisibleTo(&screen));
}

TEST_F(ReportsPageTest, EitherOutputHoldsBothButtonsUntilItEnds)
{
    open();
    // Each case names the button clicked, the event it must send and the success notice it ends
    // in.
    const struct {
        const char* button;
        const char* event;
        const char* notice;
    } cases[] = {
        {"downloadReportButton", "ReportsEvent.downloadAndPrintSalesReport()",
         "Report saved to /r.pdf and printed"},
        {"printReportButton", "ReportsEvent.printSalesReport()", "Report sent to printer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // While held, the fake's outputs sleep in 5 ms steps for up to 10 s, so the busy state can
        // be checked before any answer comes.
        repository->held = true;
        click(QString::fromLatin1(c.button));
        EXPECT_EQ(recorder.events.last(), QString::fromLatin1(c.event));
        // Whichever button was clicked, both are disabled and spinning, so a second output cannot
        // start during the first.
        for (SpinnerButton* button : {download(), print()}) {
            EXPECT_FALSE(button->isEnabled());
            EXPECT_TRUE(button->isBusy());
        }
        EXPECT_EQ(download()->text(), QStringLiteral("Processing..."));
        EXPECT_EQ(print()->text(), QStringLiteral("Printing..."));

        repository->held = false;
        // Releasing lets the held output answer; the wait ends when its notice appears.
        ASSERT_TRUE(waitUntil([&] { return snackbarShows(c.notice, SnackbarKind::success); }));
        // Handlers may still be running when the notice shows, so the idle texts are checked only
        // after they end.
        settle();
        EXPECT_EQ(download()->text(), QStringLiteral("Download report as PDF"));
        EXPECT_EQ(print()->text(), QStringLiteral("Print Report"));
        for (SpinnerButton* button : {download(), print()}) {
            EXPECT_TRUE(button->isEnabled());
            EXPECT_FALSE(button->isBusy());
        }
    }
    // Download-and-print records one download and one print, and print records a second print,
    // giving 1 download and 2 prints, each for today to today.
    const QDate today = bloc.today();
    EXPECT_EQ(repository->downloads, (QList<DateRange>{DateRange{today, today}}));
    EXPECT_EQ(repository->prints, (QList<DateRange>(2, DateRange{today, today})));
}

TEST_F(ReportsPageTest, TheDateDialogOffersTheDaysFrom2024ToTodayAndCancelChangesNothing)
{
    open();
    const QDate today = bloc.today();
    const QDate chosen(2025, 12, 31);
    const struct {
        bool accept;
        QDate selectedAfter;
    } answers[] = {{false, today}, {true, chosen}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.accept);
        QDate proposed;
        QDate first;
        QDate last;
        // Starts true, so the check below fails if the callback never ran.
        bool tomorrowLooksLikeToday = true;
        answerDialogs([&](QDialog& dialog) {
            auto* calendar = dialog.findChild<QCalendarWidget*>();
            proposed = calendar->selectedDate();
            first = calendar->minimumDate();
            last = calendar->maximumDate();
            tomorrowLooksLikeToday = calendar->dateTextFormat(today.addDays(1)).foreground() ==
                                     calendar->dateTextFormat(today).foreground();
            // Both passes pick the same day before answering, so the cancel pass shows that a pick
            // without OK is thrown away.
            calendar->setSelectedDate(chosen);
            QTest::mouseClick(
                dialog.findChild<QPushButton*>(answer.accept ? "reportDateOk" : "reportDateCancel"),
                Qt::LeftButton);
        });
        // Counts are compared as a difference, since the first pass's events stay recorded.
        const qsizetype changesBefore = recorder.count("ReportsEvent.dateChanged");
        click("reportDateButton");
        // proposed is only set inside the callback, so this waits until the dialog was really
        // shown and answered.
        ASSERT_TRUE(waitUntil([&] { return proposed.isValid(); }));
        QTest::qWait(20);

        // takeLast removes the title, so each pass checks only its own dialog.
        EXPECT_EQ(dialogTitles.takeLast(), QStringLiteral("Select date"));
        EXPECT_EQ(proposed, today);
        EXPECT_EQ(first, QDate(2024, 1, 1));
        EXPECT_EQ(last, today);
        EXPECT_FALSE(tomorrowLooksLikeToday) << "days that cannot be chosen are drawn apart";
        EXPECT_EQ(recorder.count("ReportsEvent.dateChanged") - changesBefore,
                  answer.accept ? 1 : 0);
        EXPECT_EQ(bloc.state().selectedDate, answer.selectedAfter);
    }
    // Only the accepted pass loads a new day, so the last summary asked for is the chosen one.
    EXPECT_EQ(repository->summaryDays.last(), chosen);
    EXPECT_EQ(on<QPushButton>("reportDateButton")->text(), QStringLiteral("2025-12-31"));
}

TEST_F(ReportsPageTest, AMissingPrinterOpensThePrinterSetupQuestion)
{
    repository->print = ResponseResult<bool>::failure(
        Failure{FailureKind::noPrinterSelected,
                QStringLiteral("No printer selected. Connect a printer in Printer Setup.")});
    open();
    const struct {
        const char* answer;
        QStringList locations;
    } answers[] = {{"confirmDialogNoButton", {}}, {"confirmDialogYesButton", {"/printer-setup"}}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.answer);
        navigator.locations.clear();
        QString message;
        answerDialogs([&](QDialog& dialog) {
            message = dialog.findChild<QLabel*>("confirmDialogMessage")->text();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(answer.answer)),
                              Qt::LeftButton);
        });
        // Held only across the click, so the answer comes at least one 5 ms sleep after the click
        // returns, not inside it.
        repository->held = true;
        click("printReportButton");
        repository->held = false;
        // message is filled by the callback, so this waits for the question itself.
        ASSERT_TRUE(waitUntil([&] { return !message.isEmpty(); }));
        settle();

        EXPECT_EQ(dialogTitles.takeLast(), QStringLiteral("Printer unavailable"));
        EXPECT_EQ(message,
                  QStringLiteral("No printer selected. Connect a printer in Printer Setup."));
        // The answer is acted on once the dialog has closed.
        EXPECT_TRUE(waitUntil([&] { return navigator.locations == answer.locations; }));
        // A question, not a notice.
        EXPECT_EQ(AppSnackbar::current(), std::nullopt);
    }
}

// Each case sets a download answer and a print failure, and names the notice the screen must end
// on.
TEST_F(ReportsPageTest, DownloadFailuresEndInANoticeOrTheQuestionThenTheSuccess)
{
    open();
    const struct {
        ResponseResult<QString> download;
        const char* printError;
        FailureKind printKind;
        bool asks;
        SnackbarMessage lastNotice;
    } cases[] = {
        {ResponseResult<QString>::failure("Failed to generate report: disk full"),
         "",
         FailureKind::general,
         false,
         {"Failed to generate report: disk full", SnackbarKind::error}},
        // The printer is not connected: the question comes first, the success once it is closed.
        {ResponseResult<QString>::success("/r.pdf"),
         "Printer is not connected. Connect it from Printer Setup.",
         FailureKind::printerNotConnected,
         true,
         {"Report saved to /r.pdf", SnackbarKind::success}},
        // The kind decides, not the words: this one is told in a notice.
        {ResponseResult<QString>::success("/r.pdf"),
         "The log says: printer is not connected",
         FailureKind::general,
         false,
         {"Printing failed: The log says: printer is not connected", SnackbarKind::error}},
        // Both messages at once: the failure is what stays on screen, never hidden by the success.
        {ResponseResult<QString>::success("/r.pdf"),
         "Printer did not accept the report.",
         FailureKind::printerFailed,
         false,
         {"Printing failed: Printer did not accept the report.", SnackbarKind::error}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printError);
        // Without this, the previous case's notice could already match and end the wait too early.
        resetNotices();
        // Cleared so the count below holds only this case's question.
        dialogTitles.clear();
        std::optional<SnackbarMessage> noticeWhileAsked;
        answerDialogs([&](QDialog& dialog) {
            // Records what notice is up at the moment the question is shown, then closes it as a
            // refusal.
            noticeWhileAsked = AppSnackbar::current();
            dialog.reject();
        });
        repository->download = c.download;
        repository->print = ResponseResult<bool>::failure(
            Failure{c.printKind, QString::fromLatin1(c.printError)});
        click("downloadReportButton");
        settle();

        // A question is answered once the screen waits for it; the success follows.
        EXPECT_TRUE(waitUntil([&] { return AppSnackbar::current() == c.lastNotice; }));
        // Only the printerNotConnected case asks; the general kind with the same words is told as
        // a notice.
        EXPECT_EQ(dialogTitles.size(), c.asks ? 1 : 0);
        // No notice may be on screen while the question is open; in cases with no question this
        // stays empty.
        EXPECT_EQ(noticeWhileAsked, std::nullopt);
        EXPECT_TRUE(download()->isEnabled());
    }
}

TEST_F(ReportsPageTest, CardsStandSideBySideOnlyAboveNineHundredWide)
{
    repository->weeklySales =
        ResponseResult<QList<WeeklySalesDataModel>>::success(bars({1, 2, 3, 4}));
    // At 1280 wide the two cards stand in one row.
    open({1280, 800});
    QWidget* chartCard = on("salesAnalyticsCard");
    QWidget* topCard = on("topSellingCard");
    EXPECT_EQ(chartCard->y(), topCard->y());
    EXPECT_EQ(chartCard->height(), 320);
    EXPECT_EQ(topCard->height(), 320);
    // QRect::right() is x + width - 1, so if the chart ends at 799 and the top card starts at 814
    // the gap is 814 - 799 - 1 = 14.
    EXPECT_EQ(topCard->x() - chartCard->geometry().right() - 1, 14);
    // The chart takes about 1.5 times the top card's width, within 0.02.
    EXPECT_NEAR(double(chartCard->width()) / topCard->width(), 1.5, 0.02);

    // At 800 wide the cards move into one column; the layout may change after the resize, so this
    // waits.
    screen.resize(800, 600);
    ASSERT_TRUE(waitUntil([&] { return chartCard->x() == topCard->x(); }));
    EXPECT_EQ(chartCard->height(), 280);
    EXPECT_EQ(topCard->height(), 280);
    // Same gap rule with bottom(): a 14 pixel space between the stacked cards.
    EXPECT_EQ(topCard->y() - chartCard->geometry().bottom() - 1, 14);
    EXPECT_EQ(chartCard->width(), topCard->width());
}

TEST_F(ReportsPageTest, EveryLoadGrowsTheBarsAgainEvenWithTheSameValues)
{
    repository->weeklySales =
        ResponseResult<QList<WeeklySalesDataModel>>::success(bars({1, 2, 3, 4}));
    open();
    // open() settles, which waits for growth 1.0, so the bars start fully grown.
    ASSERT_EQ(chart()->growth(), 1.0);

    bloc.add(ReportsEvent::Refreshed{});
    // A reload with the same four values still restarts the bars from low.
    EXPECT_LT(chart()->growth(), 0.5);
    settle();

    // Other changes of the state leave the grown bars alone.
    repository->held = true;
    click("printReportButton");
    EXPECT_EQ(chart()->growth(), 1.0);
    // Released and settled so no print is still running when the test ends.
    repository->held = false;
    settle();
}

TEST_F(ReportsPageTest, ThePaymentsCardSplitsTheDayOnlyOncePaymentsWereRecorded)
{
    repository->summary = ResponseResult<SalesSummaryModel>::success(daySummary);
    repository->paymentTotals = ResponseResult<QList<PaymentTotalModel>>::success(
        {{PaymentMethod::cash, 65.49}, {PaymentMethod::upi, 120}, {std::nullopt, 40}});
    open();

    ASSERT_TRUE(on("paymentsCard")->isVisibleTo(&screen));
    const auto shownRows = [this] {
        QStringList rows;
        for (QWidget* row : screen.findChildren<QWidget*>(QStringLiteral("paymentTotalRow"))) {
            rows.append(row->findChild<QLabel*>("paymentMethodName")->text() + " | " +
                        row->findChild<QLabel*>("paymentMethodAmount")->text());
        }
        return rows;
    };
    // Every amount shows two decimals: 120 becomes "₹ 120.00".
    EXPECT_EQ(shownRows(), (QStringList{"Cash | ₹ 65.49", "UPI | ₹ 120.00", "Not recorded | ₹ 40.00"}));

    // A day of sales none of which was asked for its payment shows no card.
    repository->paymentTotals =
        ResponseResult<QList<PaymentTotalModel>>::success({{std::nullopt, 1249.6}});
    bloc.add(ReportsEvent::DateChanged{QDate(2026, 3, 1)});
    EXPECT_FALSE(on("paymentsCard")->isVisibleTo(&screen));

    // Only the payment totals fail, yet the test expects the whole state to fail and the error
    // notice to show.
    repository->paymentTotals = ResponseResult<QList<PaymentTotalModel>>::failure("database is locked");
    bloc.add(ReportsEvent::DateChanged{QDate(2026, 3, 2)});
    EXPECT_EQ(bloc.state().status, ApiFetchStatus::failure);
    EXPECT_TRUE(waitUntil(
        [this] { return snackbarShows(QStringLiteral("database is locked"), SnackbarKind::error); }));
}
