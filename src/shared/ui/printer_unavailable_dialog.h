#pragma once

#include <QString>

#include <functional>

class AppNavigator;
class QWidget;

// The question a screen asks when printing failed for want of a usable printer (a failure that
// needsPrinterSetup): "Printer unavailable", with the failure as its text, "Cancel" and "Open
// Printer Setup".
namespace PrinterUnavailableDialog {

// Opens the dialog above `page`. "Open Printer Setup" goes to "/printer-setup"; any other way of
// closing it does nothing. `afterClose` runs once the dialog is closed. Neither happens once the
// page is gone.
void show(const QString& message, QWidget* page, AppNavigator& navigator,
          std::function<void()> afterClose);

} // namespace PrinterUnavailableDialog
