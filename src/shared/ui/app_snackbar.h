#pragma once

#include "shared/result/notice.h"

#include <QString>

#include <chrono>
#include <optional>

class QWidget;

enum class SnackbarKind { success, error, info };

struct SnackbarMessage {
    QString text;
    SnackbarKind kind;

    bool operator==(const SnackbarMessage&) const = default;
};

// One-line messages floating at the bottom of the application's main window (the host). Only
// one is visible at a time: a new message replaces the shown one at once, and each stays
// displayDuration. Messages belong to the host, not to the screen or dialog that shows them, so
// one shown from a dialog stays after the dialog closes.
namespace AppSnackbar {
inline constexpr std::chrono::milliseconds displayDuration{3000};
// Distance between the message and the bottom of the window, clear of the navigation bar.
inline constexpr int bottomOffset = 80;
inline constexpr int sideMargin = 16;

// The window that shows messages; nullptr detaches it. Without a host, messages are only logged.
void setHost(QWidget* window);

void showSuccess(const QString& message);
void showError(const QString& message);
void showInfo(const QString& message);
// A success or an error, whatever its failure kind.
void show(const Notice& notice);

// The message on display, if any.
std::optional<SnackbarMessage> current();
} // namespace AppSnackbar
