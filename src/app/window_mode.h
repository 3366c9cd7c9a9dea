#pragma once

class CommandLine;
class QWidget;

// How the main window is shown: framed, as on a desktop, or filling the screen, for a till with
// no desktop around it.
enum class WindowMode {
    Normal,
    // The whole screen, without a frame; Ctrl+Q closes the window.
    FullScreen,
    // As FullScreen, with no close controls, and quitting asks first.
    Kiosk,
};

// Shows `window` in `mode`.
void showWindowIn(QWidget& window, WindowMode mode);

// The mode the command line asks for: --kiosk over --fullscreen over a framed window.
WindowMode windowModeFrom(const CommandLine& commandLine);
