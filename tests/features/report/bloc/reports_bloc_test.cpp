/*
 * Tests ReportsBloc over a fake repository and a fixed clock in a time zone far ahead of UTC, so
 * "today" is the local date and not the UTC one. Loads are checked through every state the bloc
 * emits, collected by a listener. Outputs (print, download, or both) are checked through the
 * notices an EffectLog takes from the bloc, and through the date ranges the repository was asked
 * for. runHeld holds the repository so the busy flags can be read while an output runs, then waits
 * for every handler to finish. The last test pins the text forms of events and states.
 */
#include "features/report/bloc/reports_bloc.h"

#include "features/report/fake_reports_repository.h"
#include "support/effect_log.h"
#include "support/fake_clock.h"
#include "support/scoped_time_zone.h"
#include "support/wait.h"

#include <gtest/gtest.h>

using namespace reportstest;

namespace {

using Summary = ResponseResult<SalesSummaryModel>;
using TopProducts = ResponseResult<QList<TopSellingProductModel>>;
using WeeklySales = ResponseResult<QList<WeeklySalesDataModel>>;

class ReportsBlocTest : public ::testing::Test {
protected:
    ReportsBlocTest()
    {
        // Every emitted state is appended in order; `receiver` is the context object the
        // subscription is tied to.
        bloc.listen(&receiver, [this](const ReportsState&, const ReportsState& current) {
            states.append(current);
        });
    }

    const ReportsState& state() const { return bloc.state(); }

    // The texts of the one notice told since the last call: the success and the failure.
    std::pair<std::optional<QString>, std::optional<QString>> toldOnce()
    {
        // take() empties the log, so each call sees only notices told since the previous one.
        const QList<ReportsNotice> told = notices.take();
        EXPECT_EQ(told.size(), 1);
        if (told.isEmpty()) {
            // The failed size check has already been recorded; an empty pair lets the caller's
            // comparison fail too rather than crash.
            return {};
        }
        const ReportsNotice& notice = told.first();
        return {notice.success,
                notice.failure ? std::optional(notice.failure->message) : std::nullopt};
    }

    // Runs an output with the repository holding it, checks the flags while it runs, and lets it
    // finish.
    void runHeld(ReportsEvent::Any event, bool downloading, bool printing)
    {
        // The hold is set before the event is added, so the handler is still running when the two
        // flags are read.
        repository->held = true;
        bloc.add(std::move(event));
        EXPECT_EQ(state().isDownloading, downloading);
        EXPECT_EQ(state().isPrintingReport, printing);
        repository->held = false;
        // After the hold is released, the test waits until the bloc reports no running handlers;
        // both flags must then be off again.
        ASSERT_TRUE(waitUntil([this] { return bloc.runningHandlers() == 0; }));
        EXPECT_FALSE(state().isDownloading);
        EXPECT_FALSE(state().isPrintingReport);
    }

    // Far from UTC: noon UTC on 5 March is already 6 March here.
    ScopedTimeZone zone{"Pacific/Kiritimati"};
    // The clock reads 12:00 UTC on 5 March 2026. At UTC+14 that is 02:00 on 6 March, which is
    // `today` below.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(
        std::chrono::sys_days{std::chrono::year{2026} / 3 / 5} + std::chrono::hours{12});
    const QDate today{2026, 3, 6};
    std::shared_ptr<FakeReportsRepository> repository = std::make_shared<FakeReportsRepository>();
    // The bloc shares the repository and clock pointers, so tests change the fake's answers after
    // construction. It is declared after both so they exist when it is built, and `notices` comes
    // after it for the same reason.
    ReportsBloc bloc{repository, clock};
    QObject receiver;
    QList<ReportsState> states;
    EffectLog<ReportsNotice> notices{bloc};
};

const SalesSummaryModel dayWithSales{.orderCount = 3,
                                     .totalRevenue = 120.5,
                                     .totalSubtotal = 110,
                                     .totalTax = 10.5,
                                     .totalItems = 7};
const QList<TopSellingProductModel> twoProducts{{QStringLiteral("Tea"), 4, 80},
                                                {QStringLiteral("Biscuits"), 3, 40.5}};
const QList<WeeklySalesDataModel> fourBars{{QStringLiteral("3 Mar"), 0},
                                           {QStringLiteral("4 Mar"), 50},
                                           {QStringLiteral("5 Mar"), 0},
                                           {QStringLiteral("6 Mar"), 120.5}};

// A failure whose kind, not its text, marks that no printer is chosen.
const ResponseResult<bool> noPrinterSelected = ResponseResult<bool>::failure(
    Failure{FailureKind::noPrinterSelected,
            QStringLiteral("No printer selected. Connect a printer in Printer Setup.")});

} // namespace

TEST_F(ReportsBlocTest, StartedLoadsTodayAndSaysWhetherTheDayHadSales)
{
    const struct {
        const char* name;
        SalesSummaryModel summary;
        QList<TopSellingProductModel> products;
        ApiFetchStatus status;
    } cases[] = {
        {"orders and products", dayWithSales, twoProducts, ApiFetchStatus::success},
        // The products summary may lag behind the day's totals; the orders alone count.
        {"orders only", dayWithSales, {}, ApiFetchStatus::success},
        {"products only", {}, twoProducts, ApiFetchStatus::success},
        {"neither", {}, {}, ApiFetchStatus::empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        repository->summary = Summary::success(c.summary);
        repository->topProducts = TopProducts::success(c.products);
        repository->weeklySales = WeeklySales::success(fourBars);
        states.clear();

        bloc.add(ReportsEvent::Started{});

        // Each Started gives exactly two states: loading for today, then the result.
        ASSERT_EQ(states.size(), 2);
        EXPECT_EQ(states.at(0).status, ApiFetchStatus::loading);
        EXPECT_EQ(states.at(0).selectedDate, today);
        // A day counts as empty only when it has neither orders nor top products; either one alone
        // is a success.
        EXPECT_EQ(states.at(1), (ReportsState{.status = c.status,
                                              .selectedDate = today,
                                              .salesSummary = c.summary,
                                              .topProducts = c.products,
                                              .weeklySales = fourBars}));
        EXPECT_EQ(repository->summaryDays.last(), today);
    }
}

TEST_F(ReportsBlocTest, AFailedLoadReportsTheFirstErrorAndKeepsThePreviousFigures)
{
    repository->summary = Summary::success(dayWithSales);
    repository->topProducts = TopProducts::success(twoProducts);
    repository->weeklySales = WeeklySales::success(fourBars);
    bloc.add(ReportsEvent::Started{});
    // The figures of this successful load are the ones every later failure must keep.
    const ReportsState loaded = state();

    const struct {
        Summary summary;
        TopProducts products;
        WeeklySales weekly;
        QString message;
    } cases[] = {
        {Summary::failure("database is locked"), TopProducts::failure("no such table"),
         WeeklySales::failure("disk I/O error"), "database is locked"},
        {Summary::success({}), TopProducts::success({}), WeeklySales::failure("disk I/O error"),
         "disk I/O error"},
        // An error without a text gives way to the next one that has a text.
        {Summary::failure(""), TopProducts::failure("no such table"), WeeklySales::success({}),
         "no such table"},
        {Summary::failure(""), TopProducts::success({}), WeeklySales::failure(""),
         "Failed to load reports"},
    };
    const QDate day(2026, 2, 27);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        repository->summary = c.summary;
        repository->topProducts = c.products;
        repository->weeklySales = c.weekly;

        bloc.add(ReportsEvent::DateChanged{day});

        // A failed load keeps the old figures but moves the status to failure and the selected
        // date to the new day.
        ReportsState expected = loaded;
        expected.status = ApiFetchStatus::failure;
        expected.selectedDate = day;
        EXPECT_EQ(state(), expected);
        const ReportsNotice failed{.failure = Failure{FailureKind::general, c.message}};
        // Each failure is told once, as a general failure carrying the chosen message.
        EXPECT_EQ(notices.take(), QList{failed});
        EXPECT_EQ(repository->summaryDays.last(), day);
    }

    // The next load starts without the old error.
    repository->summary = Summary::success({});
    repository->topProducts = TopProducts::success({});
    repository->weeklySales = WeeklySales::success(fourBars);
    states.clear();
    bloc.add(ReportsEvent::Refreshed{});
    EXPECT_TRUE(notices.told.isEmpty());
    EXPECT_EQ(state().status, ApiFetchStatus::empty);
    // Refreshed reloads the selected 27 February, not today.
    EXPECT_EQ(repository->summaryDays.last(), day);
}

TEST_F(ReportsBlocTest, RefreshedWithoutASelectedDayLoadsToday)
{
    bloc.add(ReportsEvent::Refreshed{});
    // With no day chosen yet, Refreshed asks the repository for today and selects it.
    EXPECT_EQ(repository->summaryDays, QList<QDate>{today});
    EXPECT_EQ(state().selectedDate, today);
}

TEST_F(ReportsBlocTest, PrintAloneCoversTheSelectedDayOnly)
{
    const QDate day(2026, 3, 3);
    bloc.add(ReportsEvent::DateChanged{day});

    const struct {
        ResponseResult<bool> print;
        std::optional<QString> error;
        std::optional<QString> success;
    } cases[] = {
        {ResponseResult<bool>::success(true), std::nullopt, "Report sent to printer"},
        {noPrinterSelected, "No printer selected. Connect a printer in Printer Setup.",
         std::nullopt},
        {ResponseResult<bool>::failure(""), "Failed to print report", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.value_or(c.success.value_or("")).toStdString());
        repository->print = c.print;
        runHeld(ReportsEvent::PrintSalesReport{}, false, true);
        EXPECT_EQ(toldOnce(), std::pair(c.success, c.error));
    }
    EXPECT_TRUE(repository->downloads.isEmpty());
    // Each of the three prints covered only the selected day, from 3 March to 3 March.
    EXPECT_EQ(repository->prints, QList<DateRange>(3, DateRange{day, day}));
}

TEST_F(ReportsBlocTest, DownloadAloneCoversTheSelectedDayUpToToday)
{
    const QDate day(2026, 3, 3);
    bloc.add(ReportsEvent::DateChanged{day});

    repository->download = ResponseResult<QString>::failure("Failed to generate report: disk full");
    runHeld(ReportsEvent::DownloadSalesReport{}, true, false);
    EXPECT_EQ(toldOnce(),
              std::pair(std::optional<QString>(),
                        std::optional(QStringLiteral("Failed to generate report: disk full"))));

    repository->download = ResponseResult<QString>::failure("");
    runHeld(ReportsEvent::DownloadSalesReport{}, true, false);
    // A download failure with no text falls back to "Failed to generate report".
    EXPECT_EQ(toldOnce().second, QStringLiteral("Failed to generate report"));

    repository->download = ResponseResult<QString>::success(QStringLiteral("/docs/report.pdf"));
    runHeld(ReportsEvent::DownloadSalesReport{}, true, false);
    // Named, because a till may have nothing that can open it.
    EXPECT_EQ(toldOnce(),
              std::pair(std::optional(QStringLiteral("Report saved to /docs/report.pdf")),
                        std::optional<QString>()));

    // Downloads run from the selected 3 March through today, 6 March.
    EXPECT_EQ(repository->downloads, QList<DateRange>(3, DateRange{day, today}));
    EXPECT_TRUE(repository->prints.isEmpty());
}

TEST_F(ReportsBlocTest, DownloadAndPrintCombinesTheTwoOutcomes)
{
    const struct {
        const char* name;
        ResponseResult<QString> download;
        ResponseResult<bool> print;
        std::optional<QString> error;
        std::optional<QString> success;
        bool printed;
    } cases[] = {
        {"both work", ResponseResult<QString>::success("/r.pdf"),
         ResponseResult<bool>::success(true), std::nullopt, "Report saved to /r.pdf and printed",
         true},
        // A shop without a receipt printer still gets its PDF as a plain success.
        {"no printer", ResponseResult<QString>::success("/r.pdf"), noPrinterSelected, std::nullopt,
         "Report saved to /r.pdf", true},
        {"printer refuses", ResponseResult<QString>::success("/r.pdf"),
         ResponseResult<bool>::failure("Printer did not accept the report."),
         "Printing failed: Printer did not accept the report.", "Report saved to /r.pdf", true},
        {"print error without text", ResponseResult<QString>::success("/r.pdf"),
         ResponseResult<bool>::failure(""), "Printing failed: Unknown error",
         "Report saved to /r.pdf", true},
        {"PDF fails", ResponseResult<QString>::failure("Failed to generate report: disk full"),
         ResponseResult<bool>::success(true), "Failed to generate report: disk full", std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        repository->download = c.download;
        repository->print = c.print;
        repository->prints.clear();
        repository->downloads.clear();

        runHeld(ReportsEvent::DownloadAndPrintSalesReport{}, true, true);

        EXPECT_EQ(toldOnce(), std::pair(c.success, c.error));
        // No day selected yet: the range is today alone.
        const QList<DateRange> todayOnly{DateRange{today, today}};
        EXPECT_EQ(repository->downloads, todayOnly);
        // The PDF and the print both cover the same range.
        EXPECT_EQ(repository->prints, c.printed ? todayOnly : QList<DateRange>());
    }
}

TEST_F(ReportsBlocTest, APrintFailureKeepsItsKindWhateverItsText)
{
    repository->download = ResponseResult<QString>::success("/r.pdf");
    const struct {
        const char* name;
        ResponseResult<bool> print;
        std::optional<QString> error;
        FailureKind kind;
    } cases[] = {
        {"printer not connected",
         ResponseResult<bool>::failure(
             Failure{FailureKind::printerNotConnected,
                     "Printer is not connected. Connect it from Printer Setup."}),
         "Printing failed: Printer is not connected. Connect it from Printer Setup.",
         FailureKind::printerNotConnected},
        // Only the kind says that no printer is selected; a text that reads so is an error.
        {"a text about no printer", ResponseResult<bool>::failure("No printer selected in the log"),
         "Printing failed: No printer selected in the log", FailureKind::general},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        repository->print = c.print;
        runHeld(ReportsEvent::DownloadAndPrintSalesReport{}, true, true);
        const QList<ReportsNotice> told = notices.take();
        ASSERT_EQ(told.size(), 1);
        // One notice, and it carries a failure; the message gets the "Printing failed: " prefix,
        // and the kind is passed through as the repository gave it.
        ASSERT_TRUE(told.first().failure);
        EXPECT_EQ(told.first().failure->message, c.error);
        EXPECT_EQ(told.first().failure->kind, c.kind);
    }
}

TEST_F(ReportsBlocTest, AnOutputStartsWithoutTheMessagesOfTheLastOne)
{
    repository->print = ResponseResult<bool>::failure("Printer did not accept the report.");
    bloc.add(ReportsEvent::PrintSalesReport{});
    // The print failure is taken here, so the log starts the next output empty.
    ASSERT_TRUE(toldOnce().second.has_value());

    repository->held = true;
    bloc.add(ReportsEvent::DownloadAndPrintSalesReport{});
    // Starting the held output tells no notice of its own.
    EXPECT_TRUE(notices.told.isEmpty());
    repository->held = false;
    // The held output is released and allowed to finish before the test ends.
    ASSERT_TRUE(waitUntil([this] { return bloc.runningHandlers() == 0; }));
}

TEST_F(ReportsBlocTest, TextForms)
{
    // Events print as "ReportsEvent." plus the event name, with their fields in brackets; dates
    // are in ISO form.
    EXPECT_EQ(toString(ReportsEvent::Any{ReportsEvent::DateChanged{QDate(2026, 3, 5)}}),
              QStringLiteral("ReportsEvent.dateChanged(date: 2026-03-05)"));
    EXPECT_EQ(toString(ReportsEvent::Any{ReportsEvent::DownloadAndPrintSalesReport{}}),
              QStringLiteral("ReportsEvent.downloadAndPrintSalesReport()"));

    const ReportsState state{.status = ApiFetchStatus::success,
                             .selectedDate = QDate(2026, 3, 5),
                             .salesSummary = dayWithSales,
                             .topProducts = {twoProducts.first()},
                             .weeklySales = {fourBars.last()},
                             .isPrintingReport = true};
    // Whole-number doubles are written with ".0": the subtotal 110 prints as "110.0" and the
    // product amount 80 as "80.0". Lists print in square brackets, and enums print as
    // "TypeName.value".
    EXPECT_EQ(
        toString(state),
        QStringLiteral("ReportsState(status: ApiFetchStatus.success, selectedDate: 2026-03-05, "
                       "salesSummary: SalesSummaryModel(orderCount: 3, totalRevenue: 120.5, "
                       "totalSubtotal: 110.0, totalTax: 10.5, totalItems: 7), topProducts: "
                       "[TopSellingProductModel(name: Tea, orders: 4, amount: 80.0)], weeklySales: "
                       "[WeeklySalesDataModel(label: 6 Mar, amount: 120.5)], isDownloading: false, "
                       "isPrintingReport: true)"));
}
