/*
 * Takes one ticket to a printer: it asks for readiness first and then writes the bytes. A paper or
 * cover problem throws before anything is sent, a throwing send marks the printer not connected in
 * the repository, and a plain false from the printer comes back to the caller unchanged.
 */
#include "printing/ticket_delivery.h"

#include "printing/printer_exception.h"
#include "printing/printer_repository.h"
#include "printing/printer_setup_service.h"

#include <exception>

TicketDelivery::TicketDelivery(std::shared_ptr<PrinterRepository> printers,
                               std::shared_ptr<PrinterSetupService> connection)
    : _printers(std::move(printers))
    , _connection(std::move(connection))
{
}

PrinterSetupDevice TicketDelivery::selectedPrinter() const
{
    std::optional<PrinterSetupDevice> printer = _printers->getSelectedPrinter();
    if (!printer) {
        throw PrinterException(noPrinterMessage, FailureKind::noPrinterSelected);
    }
    // Moves the device out of the optional rather than copying it.
    return *std::move(printer);
}

QCoro::Task<bool> TicketDelivery::send(PrinterSetupDevice printer, QByteArray bytes,
                                       QString failedMessage) const
{
    // Readiness is checked before writing, so a printer out of paper or with its cover open
    // receives no bytes and is not marked disconnected.
    const PrinterReadiness readiness = co_await _connection->readiness(printer);
    switch (readiness) {
    case PrinterReadiness::ready:
        break;
    case PrinterReadiness::paperOut:
        throw PrinterException(outOfPaperMessage);
    case PrinterReadiness::coverOpen:
        throw PrinterException(coverOpenMessage);
    }
    bool accepted = false;
    try {
        accepted = co_await _connection->sendBytes(printer, bytes);
    } catch (const std::exception&) {
        _printers->markPrinterDisconnected(printer);
        throw PrinterException(failedMessage);
    }
    // A refusal, false, is returned without marking the printer, leaving what it means to the
    // caller.
    co_return accepted;
}
