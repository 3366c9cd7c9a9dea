#pragma once

class ServiceLocator;

// Registers the platform layers that need the widget toolkit (the report's print dialog and file
// actions). main calls it after the composition root.
void registerDesktopPlatform(ServiceLocator& registry);
