#include "shared/ui/printer_unavailable_dialog.h"

#include "shared/navigation/app_navigator.h"
#include "shared/ui/confirm_dialog.h"
#include "shared/ui/show_app_dialog.h"

#include <QCoroTask>

namespace PrinterUnavailableDialog {

void show(const QString& message, QWidget* page, AppNavigator& navigator,
          std::function<void()> afterClose)
{
    auto* dialog =
        new ConfirmDialog({QStringLiteral("Printer unavailable"), message, QStringLiteral("Cancel"),
                           QStringLiteral("Open Printer Setup")},
                          Qt::PlainText, false, page);
    QCoro::connect(showAppDialog(dialog), page,
                   [&navigator, afterClose = std::move(afterClose)](std::optional<int> answer) {
                       if (answer == QDialog::Accepted) {
                           navigator.go(QStringLiteral("/printer-setup"));
                       }
                       afterClose();
                   });
}

} // namespace PrinterUnavailableDialog
