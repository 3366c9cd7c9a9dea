/*
 * Registers the desktop report-file platform and transfer file chooser as lazy singletons, both
 * given the same main-window callback to parent their dialogs.
 */
#include "platform/desktop_platform.h"

#include "composition/service_locator.h"
#include "platform/desktop_transfer_file_chooser.h"

void registerDesktopPlatform(ServiceLocator& registry,
                             DesktopReportFilePlatform::DialogParent mainWindow)
{
    registry.registerLazySingleton<ReportFilePlatform>([mainWindow](ServiceLocator&) {
        return std::make_shared<DesktopReportFilePlatform>(mainWindow);
    });
    registry.registerLazySingleton<TransferFileChooser>([mainWindow](ServiceLocator&) {
        return std::make_shared<DesktopTransferFileChooser>(mainWindow);
    });
}
