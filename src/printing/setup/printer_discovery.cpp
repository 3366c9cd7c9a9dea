/*
 * Both methods queue the emit on this object's thread instead of emitting directly. Signals
 * therefore keep call order, and isFinished turns true only when finished is emitted.
 */
#include "printing/setup/printer_discovery.h"

void PrinterDiscovery::publish(const PrinterSetupDevice& printer)
{
    QMetaObject::invokeMethod(
        this, [this, printer] { emit printerFound(printer); }, Qt::QueuedConnection);
}

void PrinterDiscovery::finish()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            _finished = true;
            emit finished();
        },
        Qt::QueuedConnection);
}
