#include "platform/desktop_platform.h"

#include "composition/service_locator.h"
#include "platform/desktop_report_file_platform.h"

void registerDesktopPlatform(ServiceLocator& registry)
{
    registry.registerLazySingleton<ReportFilePlatform>(
        [](ServiceLocator&) { return std::make_shared<DesktopReportFilePlatform>(); });
}
