/*
 * Opens Qt's file dialog to save or open a transfer file and resolves to the chosen path, or to
 * nothing when the user cancels. Both public methods go through _choose. It starts in the
 * documents folder, builds the file filter from the suggested name and waits on the dialog's
 * finished signal instead of running exec().
 */
#include "platform/desktop_transfer_file_chooser.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardPaths>

DesktopTransferFileChooser::DesktopTransferFileChooser(DialogParent dialogParent)
    : _dialogParent(std::move(dialogParent))
{
}

QCoro::Task<std::optional<QString>> DesktopTransferFileChooser::chooseFileToSave(
    QString title, QString suggestedName)
{
    co_return co_await _choose(std::move(title), std::move(suggestedName), true);
}

QCoro::Task<std::optional<QString>> DesktopTransferFileChooser::chooseFileToOpen(QString title)
{
    co_return co_await _choose(std::move(title), QString(), false);
}

QCoro::Task<std::optional<QString>> DesktopTransferFileChooser::_choose(QString title,
                                                                        QString suggestedName,
                                                                        bool saving)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no suggested name, which is always the case when opening, the filter is CSV. Otherwise
    // the filter comes from the name: "sales.json" gives "JSON files (*.json);;All files (*)".
    const QString suffix =
        suggestedName.isEmpty() ? QStringLiteral("csv") : QFileInfo(suggestedName).suffix();
    // As the window's child the dialog opens above it; the guard deletes it unless the window
    // went first.
    const QPointer<QFileDialog> dialog = new QFileDialog(
        _dialogParent(), title,
        suggestedName.isEmpty() ? folder : QDir(folder).filePath(suggestedName),
        QStringLiteral("%1 files (*.%2);;All files (*)").arg(suffix.toUpper(), suffix));
    const auto deleteDialog = qScopeGuard([&dialog] { delete dialog.data(); });
    dialog->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (saving) {
        // A name typed without an extension gets the suffix added, so "march" is saved as
        // "march.csv".
        dialog->setDefaultSuffix(suffix);
    }
    // Listen before opening: a native dialog may already be closed when open() returns.
    auto closed = qCoro(dialog.data(), &QDialog::finished);
    dialog->open();
    const int result = co_await std::move(closed);
    // The QPointer reads null if the parent window deleted the dialog during the wait, and the
    // selection is then not read.
    if (result != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty()) {
        co_return std::nullopt;
    }
    co_return dialog->selectedFiles().constFirst();
}
