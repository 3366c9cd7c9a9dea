#pragma once

#include "cli/cli_command.h"

// The window's own options, for a till with no desktop around it. The window reads them back by
// these names.
namespace windowoptions {

inline const QString fullScreen = QStringLiteral("fullscreen");
inline const QString kiosk = QStringLiteral("kiosk");

// "--fullscreen": the whole screen, without a frame.
ProgramOption fullScreenOption();
// "--kiosk": full-screen, no close controls, and quitting asks first.
ProgramOption kioskOption();

} // namespace windowoptions
