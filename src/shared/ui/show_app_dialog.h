#pragma once

#include <QCoroTask>

#include <functional>
#include <optional>

class QDialog;

// Opens `dialog` above everything and completes with the code it closes with (done(code)), or
// with nothing when it is dismissed: rejected (Escape, the window's close button, reject()),
// destroyed, or, when `barrierDismissible`, a click on the window underneath.
//
// No nested event loop runs: the caller awaits. While the dialog is open a ModalBarrier covers
// the window of the dialog's parent, so nothing underneath can be used; that window falls back to
// the active window for a dialog without a parent. Give every dialog a window title equal to its
// title: screen readers announce it.
//
// Ownership stays with the caller. Read the dialog's values after the await through a QPointer
// (its parent may have gone meanwhile), then deleteLater() it; a dialog with nothing to read can
// carry Qt::WA_DeleteOnClose instead.
QCoro::Task<std::optional<int>> showAppDialog(QDialog* dialog, bool barrierDismissible = true);

namespace AppDialogs {
// Answers dialogs in tests: called with each dialog right after it is shown. It may type, click
// or close the dialog. An empty function removes the hook.
void setTestHook(std::function<void(QDialog&)> hook);
} // namespace AppDialogs
