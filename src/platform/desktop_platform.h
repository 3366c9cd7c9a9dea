#pragma once

#include "platform/desktop_report_file_platform.h"

class ServiceLocator;

// Registers the platform layers that need the widget toolkit (the report's print dialog and file
// actions). main calls it after the composition root; mainWindow gives the window that dialogs
// belong to.
void registerDesktopPlatform(ServiceLocator& registry,
                             DesktopReportFilePlatform::DialogParent mainWindow);
