/*
 * Builds a ConfirmDialog with fixed title and buttons, shows it through showAppDialog, and runs
 * the page's actions once the answer arrives, in a connection tied to the page.
 */
#include "shared/ui/printer_unavailable_dialog.h"

#include "shared/ui/confirm_dialog.h"
#include "shared/ui/show_app_dialog.h"

#include <QCoroTask>

namespace PrinterUnavailableDialog {

void show(const QString& message, QWidget* page, Actions actions)
{
    auto* dialog =
        new ConfirmDialog({QStringLiteral("Printer unavailable"), message, QStringLiteral("Cancel"),
                           QStringLiteral("Open Printer Setup")},
                          Qt::PlainText, false, page);
    // The connection's context is page, so the callback is dropped if the page is destroyed before
    // the dialog ends.
    QCoro::connect(showAppDialog(dialog), page,
                   [actions = std::move(actions)](std::optional<int> answer) {
                       // An empty optional, from a dismissed dialog, never equals Accepted, so
                       // only the accept button opens printer setup.
                       if (answer == QDialog::Accepted) {
                           actions.openPrinterSetup();
                       }
                       if (actions.afterClose) {
                           actions.afterClose();
                       }
                   });
}

} // namespace PrinterUnavailableDialog
