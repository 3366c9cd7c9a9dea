/*
 * Carries one ticket to the selected printer in a fixed order. It finds the printer, makes sure of
 * the connection as the rules ask, loads the shop's receipt settings, lays the ticket out for the
 * printer's format, checks readiness and sends. No step runs before the steps ahead of it have
 * passed.
 */
#include "printing/tickets/ticket_delivery.h"

#include "printing/setup/printer_exception.h"
#include "printing/setup/printer_setup_service.h"
#include "printing/storage/printer_repository.h"

#include <exception>

TicketDelivery::TicketDelivery(std::shared_ptr<PrinterRepository> printers,
                               std::shared_ptr<PrinterSetupService> connection,
                               std::shared_ptr<const AppSettings> settings)
    : _printers(std::move(printers))
    , _connection(std::move(connection))
    , _settings(std::move(settings))
{
}

QCoro::Task<void> TicketDelivery::print(TicketRules rules, TicketLayout layout) const
{
    const PrinterSetupDevice printer = _selectedPrinter();
    co_await _makeSureOfConnection(printer, rules);

    const ShopReceiptSettings shop = loadShopReceiptSettings(*_settings);
    // The layout runs only once the connection is settled, with the format stored for this
    // printer.
    const QByteArray bytes = layout(shop, _printers->getTicketFormat(printer));

    const bool accepted = co_await _send(printer, bytes, rules.failedMessage);
    if (!accepted) {
        // Under marksLostConnectionOnly, a refused ticket marks the printer only when it has no
        // connection afterwards; either way notAcceptedMessage is thrown.
        if (rules.refusal == TicketRules::Refusal::marksPrinterDisconnected ||
            !_connection->isConnectedTo(printer)) {
            _printers->markPrinterDisconnected(printer);
        }
        throw PrinterException(rules.notAcceptedMessage);
    }
}

PrinterSetupDevice TicketDelivery::_selectedPrinter() const
{
    std::optional<PrinterSetupDevice> printer = _printers->getSelectedPrinter();
    if (!printer) {
        throw PrinterException(noPrinterMessage, FailureKind::noPrinterSelected);
    }
    return *std::move(printer);
}

QCoro::Task<void> TicketDelivery::_makeSureOfConnection(PrinterSetupDevice printer,
                                                        TicketRules rules) const
{
    switch (rules.connection) {
    case TicketRules::Connection::refreshedEachTime: {
        const bool refreshed = co_await _connection->refreshConnection(printer);
        // A refresh that reports success but leaves no connection counts as a failure.
        if (!refreshed || !_connection->isConnectedTo(printer)) {
            _printers->markPrinterDisconnected(printer);
            throw PrinterException(rules.unreachableMessage, rules.unreachableKind);
        }
        break;
    }
    case TicketRules::Connection::connectedWhenNeeded:
        // An existing connection is used as it is, and a failed connect throws without marking the
        // printer.
        if (!_connection->isConnectedTo(printer)) {
            const bool connected = co_await _connection->connect(printer);
            if (!connected) {
                throw PrinterException(rules.unreachableMessage, rules.unreachableKind);
            }
        }
        break;
    }
}

QCoro::Task<bool> TicketDelivery::_send(PrinterSetupDevice printer, QByteArray bytes,
                                        QString failedMessage) const
{
    const PrinterReadiness readiness = co_await _connection->readiness(printer);
    switch (readiness) {
    case PrinterReadiness::ready:
        break;
    case PrinterReadiness::paperOut:
        // Readiness is checked before any byte is sent, so these failures leave the connection
        // untouched.
        throw PrinterException(outOfPaperMessage);
    case PrinterReadiness::coverOpen:
        throw PrinterException(coverOpenMessage);
    }
    bool accepted = false;
    try {
        accepted = co_await _connection->sendBytes(printer, bytes);
    } catch (const std::exception&) {
        // Any exception from sendBytes becomes the rules' failedMessage, thrown after the printer
        // is marked not connected.
        _printers->markPrinterDisconnected(printer);
        throw PrinterException(failedMessage);
    }
    co_return accepted;
}
