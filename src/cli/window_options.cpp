/*
 * Builds the two window options without a runInstead action, so CommandLine never runs anything
 * for them and startsWindow stays true when they are given.
 */
#include "cli/window_options.h"

namespace windowoptions {

ProgramOption fullScreenOption()
{
    return {QCommandLineOption(
        fullScreen,
        QStringLiteral("Open the window full-screen, without a frame (Ctrl+Q closes it)."))};
}

ProgramOption kioskOption()
{
    return {QCommandLineOption(kiosk, QStringLiteral("As --fullscreen, with no close controls; "
                                                     "quitting asks for confirmation."))};
}

} // namespace windowoptions
