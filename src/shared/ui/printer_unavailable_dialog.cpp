#include "shared/ui/printer_unavailable_dialog.h"

#include "shared/ui/confirm_dialog.h"
#include "shared/ui/show_app_dialog.h"

#include <QCoroTask>

namespace PrinterUnavailableDialog {

bool isPrinterUnavailableMessage(const QString& message)
{
    const QString lower = message.toLower();
    return lower.contains(QLatin1String("no printer selected")) ||
           lower.contains(QLatin1String("printer is not connected")) ||
           lower.contains(QLatin1String("connect a printer"));
}

void show(const QString& message, QWidget* page, Actions actions)
{
    auto* dialog =
        new ConfirmDialog({QStringLiteral("Printer unavailable"), message, QStringLiteral("Cancel"),
                           QStringLiteral("Open Printer Setup")},
                          Qt::PlainText, false, page);
    QCoro::connect(showAppDialog(dialog), page,
                   [actions = std::move(actions)](std::optional<int> answer) {
                       if (answer == QDialog::Accepted) {
                           actions.openPrinterSetup();
                       }
                       actions.afterClose();
                   });
}

} // namespace PrinterUnavailableDialog
