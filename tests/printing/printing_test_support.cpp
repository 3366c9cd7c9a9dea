/*
 * Implements the log catcher and the expected test ticket declared in the support header.
 * PrinterLog installs a message handler that keeps the lines of the printer category and passes
 * all other messages on to the handler it replaced. Its destructor restores that earlier handler.
 */
#include "printing_test_support.h"

#include <cstring>

namespace printingtest {
namespace {

// The single live PrinterLog; the static handler can only reach it through here.
PrinterLog* currentLog = nullptr;

} // namespace

PrinterLog::PrinterLog()
    : _previous(qInstallMessageHandler(&PrinterLog::_handle))
{
    // A second PrinterLog would replace the first one's handler and lose its lines.
    Q_ASSERT(currentLog == nullptr);
    currentLog = this;
}

PrinterLog::~PrinterLog()
{
    currentLog = nullptr;
    qInstallMessageHandler(_previous);
}

QByteArray expectedTestTicket(const QByteArray& printerName, const QByteArray& interfaceLabel,
                              const QByteArray& time)
{
    const QByteArray rule(32, '-');
    return QByteArray("\x1b\x40\x1b\x61\x01\x1b\x45\x01", 8) + "TILLORA\n" +
           QByteArray("\x1b\x45\x00", 3) + "TEST PRINT\n" + rule + "\n" +
           QByteArray("\x1b\x61\x00", 3) + "Printer  : " + printerName + "\n" +
           "Interface: " + interfaceLabel + "\n" + "Time     : " + time + "\n" + rule + "\n" +
           "Connection OK\n" + "Test print completed successfully.\n" + rule + "\n" +
           QByteArray("\x1b\x61\x01", 3) + "Thank you\n" +
           QByteArray("\x1b\x64\x03\x1d\x56\x00", 6);
}

void PrinterLog::_handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Messages that arrive while no log is registered are dropped.
    if (currentLog == nullptr) {
        return;
    }
    if (context.category != nullptr && std::strcmp(context.category, "tillora.printer") == 0) {
        currentLog->_lines << text;
    } else if (currentLog->_previous != nullptr) {
        currentLog->_previous(type, context, text);
    }
}

} // namespace printingtest
