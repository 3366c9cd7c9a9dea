#include "app/window_mode.h"

#include "app/quit_confirmation.h"
#include "cli/command_line.h"
#include "cli/window_options.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void showWindowIn(QWidget& window, WindowMode mode)
{
    if (mode == WindowMode::Normal) {
        window.show();
        return;
    }
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint;
    if (mode == WindowMode::Kiosk) {
        // Without the customize hint Qt asks the window manager for its usual buttons, the close
        // button among them.
        flags |= Qt::CustomizeWindowHint;
        new QuitConfirmation(window);
    }
    window.setWindowFlags(flags);
    // A frameless window has no close button of its own, and a till may run without a window
    // manager that offers a close key. Ctrl+Q on every platform (the platform's Quit key may be
    // none at all).
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
    QObject::connect(quit, &QShortcut::activated, &window, &QWidget::close);
    window.showFullScreen();
}

WindowMode windowModeFrom(const CommandLine& commandLine)
{
    if (commandLine.isSet(windowoptions::kiosk)) {
        return WindowMode::Kiosk;
    }
    return commandLine.isSet(windowoptions::fullScreen) ? WindowMode::FullScreen
                                                        : WindowMode::Normal;
}
