// The whole PDF of a year's report with 300 products: layout of every table and writing the file's
// bytes, as "Download report as PDF" does before the print dialog.

#include "reporting/pdf_report_generator.h"


#include <benchmark/benchmark.h>

namespace {

// Builds the report model in memory. There are 365 days counting back from 2026-03-05, each with
// 40 orders worth 250.75 each. There are 300 products whose quantity falls by 7 per index (product
// 1 sells 4993, product 300 sells 2900) while sales rise by 123.45 per index.
MonthlySalesReportModel aYearWithThreeHundredProducts()
{
    // The totals match the daily rows: 365 * 40 = 14 600 orders and 14 600 * 250.75 = 3 660 950
    // revenue.
    MonthlySalesReportModel report{.totalOrders = 365 * 40, .totalRevenue = 365 * 40 * 250.75};
    for (int index = 0; index < 365; ++index) {
        report.dailySales.append({.date = QDate(2026, 3, 5).addDays(-index),
                                  .orderCount = 40,
                                  .totalRevenue = 40 * 250.75});
    }
    for (int index = 1; index <= 300; ++index) {
        report.productSales.append(
            {QStringLiteral("Product number %1").arg(index), 5000 - index * 7, 123.45 * index});
    }
    return report;
}

void BM_WholePdfOfAYearWithThreeHundredProducts(benchmark::State& state)
{
    const MonthlySalesReportModel report = aYearWithThreeHundredProducts();
    // Only _buildPdfBytes is called, so the two null pointers are never used here.
    const PdfReportGenerator generator(nullptr, nullptr,
                                       QUrl(QStringLiteral("https://tillora.example")));
    // A fixed time keeps the generated text, and so the layout, the same in every iteration.
    const QDateTime generatedAt(QDate(2026, 3, 5), QTime(18, 30));
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray pdf = generator._buildPdfBytes(report, generatedAt);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    // Reports the size of the last PDF built. Every iteration builds the same bytes.
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholePdfOfAYearWithThreeHundredProducts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
