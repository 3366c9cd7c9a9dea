// Building a 40-line sale receipt on 80 mm paper whose 10 item lines hold names in scripts the
// printer cannot print, so they are drawn and sent as images: the work done between "Print" and
// the first byte reaching the printer.

#include "printing/tickets/receipt_builder.h"


#include <benchmark/benchmark.h>

namespace {

ReceiptModel fortyLinesWithTenImages()
{
    const QStringList names{"मसाला चाय",  "தேநீர்", "奶茶", "🍵 Green tea", "পনির রোল",
                            "चाय बिस्किट", "இட்லி", "饺子", "समोसा",       "வடை"};
    ReceiptModel receipt{
        .shop = {.shopName = "Tavrin Corner Store",
                 .shopAddress = "12 Market Road, Pune",
                 .shopMobile = "98765 43210",
                 .thankYouNote = "Thank you. Visit again"},
        .orderNumber = 4711,
        .createdAt = Instant(std::chrono::sys_days(std::chrono::year(2026) / 3 / 7)),
        .bill = {.subtotal = 1175.71,
                 .taxEnabled = true,
                 .taxPercentage = 5,
                 .taxAmount = 58.79,
                 .totalAmount = 1234.5},
    };
    for (const QString& name : names) {
        receipt.items.append({name, 2, 40});
    }
    for (int index = 1; index <= 14; ++index) {
        receipt.items.append({QStringLiteral("Item number %1").arg(index), index, 12.5 * index});
    }
    return receipt;
}

void BM_FortyLineReceiptWithTenImageLines(benchmark::State& state)
{
    const ReceiptModel receipt = fortyLinesWithTenImages();
    const ReceiptBuilder builder;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray ticket = builder.build(receipt, TicketFormat{});
        bytes = ticket.size();
        benchmark::DoNotOptimize(ticket.constData());
    }
    state.counters["ticket_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FortyLineReceiptWithTenImageLines)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
