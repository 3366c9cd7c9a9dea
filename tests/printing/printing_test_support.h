#pragma once

// Helpers shared by the printing tests: running a coroutine to its end under a time limit,
// catching the printer's diagnostic lines, printers at the loopback printer's address, and the
// ground the print services' tests stand on.

#include "data/settings/app_settings.h"
#include "printing/setup/printer_setup_device.h"
#include "printing/storage/printer_persistence_service.h"
#include "support/fake_clock.h"
#include "support/memory_preferences_store.h"
#include "support/scoped_time_zone.h"
#include "support/temp_database.h"
#include "support/wait.h"
#include "virtual_printer/virtual_printer.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QElapsedTimer>
#include <QStringList>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const PrinterSetupDevice& printer, std::ostream* out)
{
    *out << printer.id().toStdString() << " \"" << printer.name.toStdString() << '"';
}

namespace printingtest {

using namespace std::chrono_literals;

template <typename T> struct TaskOutcome {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<void> keepOutcome(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome)
{
    try {
        outcome->value = co_await task;
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}

// Runs the event loop until the task ends. Gives its value, rethrows its exception, or gives
// nothing when it has not ended within the limit.
template <typename T>
std::optional<T> await(QCoro::Task<T> task, std::chrono::milliseconds limit = 20s)
{
    auto outcome = std::make_shared<TaskOutcome<T>>();
    keepOutcome(std::move(task), outcome);
    if (!waitUntil([&outcome] { return outcome->done; }, limit)) {
        return std::nullopt;
    }
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    return outcome->value;
}

inline QCoro::Task<bool> asBool(QCoro::Task<void> task)
{
    co_await task;
    co_return true;
}

// For tasks without a value: whether the task ended within the limit.
inline bool awaitVoid(QCoro::Task<void> task, std::chrono::milliseconds limit = 20s)
{
    return await(asBool(std::move(task)), limit).has_value();
}

// The lines written to the "tillora.printer" category while it lives. One at a time.
class PrinterLog {
public:
    PrinterLog();
    ~PrinterLog();
    PrinterLog(const PrinterLog&) = delete;
    PrinterLog& operator=(const PrinterLog&) = delete;

    const QStringList& lines() const { return _lines; }

private:
    static void _handle(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QStringList _lines;
    QtMessageHandler _previous;
};

inline PrinterSetupDevice networkPrinter(const VirtualPrinter& printer,
                                         const QString& name = QStringLiteral("Counter"))
{
    return PrinterSetupDevice{.name = name,
                              .type = PrinterKind::network,
                              .address = printer.address().toString(),
                              .port = printer.port()};
}

// The test ticket's bytes as a printer receives them.
QByteArray expectedTestTicket(const QByteArray& printerName, const QByteArray& interfaceLabel,
                              const QByteArray& time);

inline std::chrono::milliseconds elapsed(const QElapsedTimer& timer)
{
    return std::chrono::milliseconds(timer.elapsed());
}

// A print service's surroundings: the stored printers and settings in a real database, a clock that stands
// still, local time in Kolkata (UTC+05:30) and a printer record to select.
class PrintServiceTest : public ::testing::Test {
protected:
    // The stored printers' is_connected flags.
    std::vector<std::string> connectedColumn()
    {
        return rowsAsText(database.db(), "SELECT is_connected FROM printers");
    }

    ScopedTimeZone zone{"Asia/Kolkata"};
    TempDatabase database;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<PrinterPersistenceService> printers =
        std::make_shared<PrinterPersistenceService>(database.appDatabase(), clock);
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        database.appDatabase(), std::make_shared<MemoryPreferencesStore>());
    const PrinterSetupDevice selected{
        .name = "Counter", .type = PrinterKind::network, .address = "127.0.0.1", .port = 9100};
};

} // namespace printingtest
