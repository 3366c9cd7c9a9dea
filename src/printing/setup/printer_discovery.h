#pragma once

#include "printing/setup/printer_setup_device.h"

#include <QObject>

// The printers one scan finds, delivered one at a time and then finished. Like a network reply,
// nothing is delivered before the event loop runs again, so a listener connected right after the
// scan was started misses nothing. Deleting the object stops the delivery.
class PrinterDiscovery final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool isFinished() const { return _finished; }

    // For the scanner: queue a found printer, or the end of the scan.
    void publish(const PrinterSetupDevice& printer);
    void finish();

signals:
    void printerFound(const PrinterSetupDevice& printer);
    void finished();

private:
    bool _finished = false;
};
