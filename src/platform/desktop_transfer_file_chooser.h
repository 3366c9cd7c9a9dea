#pragma once

#include "features/data_transfer/domain/transfer_file_chooser.h"

#include <functional>

class QWidget;

// Qt's file dialog over the main window, opened without a nested event loop. Proposes the
// user's documents folder.
class DesktopTransferFileChooser final : public TransferFileChooser {
public:
    using DialogParent = std::function<QWidget*()>;

    explicit DesktopTransferFileChooser(DialogParent dialogParent);

    QCoro::Task<std::optional<QString>> chooseFileToSave(QString title,
                                                         QString suggestedName) override;
    QCoro::Task<std::optional<QString>> chooseFileToOpen(QString title) override;

private:
    QCoro::Task<std::optional<QString>> _choose(QString title, QString suggestedName, bool saving);

    DialogParent _dialogParent;
};
