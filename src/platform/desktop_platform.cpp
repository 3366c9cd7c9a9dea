#include "platform/desktop_platform.h"

#include "composition/service_locator.h"

void registerDesktopPlatform(ServiceLocator& registry,
                             DesktopReportFilePlatform::DialogParent mainWindow)
{
    registry.registerLazySingleton<ReportFilePlatform>([mainWindow](ServiceLocator&) {
        return std::make_shared<DesktopReportFilePlatform>(mainWindow);
    });
}
