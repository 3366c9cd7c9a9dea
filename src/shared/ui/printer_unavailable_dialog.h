#pragma once

#include <QString>

#include <functional>

class QWidget;

// The question a screen asks when printing failed for want of a usable printer (a failure that
// needsPrinterSetup): "Printer unavailable", with the failure as its text, "Cancel" and "Open
// Printer Setup".
namespace PrinterUnavailableDialog {

// What the page does with the answer: `openPrinterSetup` runs when "Open Printer Setup" is
// chosen (any other way of closing the dialog does nothing), then `afterClose`, when given, runs
// whatever the answer.
struct Actions {
    std::function<void()> openPrinterSetup;
    std::function<void()> afterClose;
};

// Opens the dialog above `page`. None of the actions runs once the page is gone.
void show(const QString& message, QWidget* page, Actions actions);

} // namespace PrinterUnavailableDialog
