#pragma once

#include "features/data_transfer/domain/transfer_file_chooser.h"

#include <QCoroSignal>
#include <QStringList>
#include <QTimer>

// The file dialog as a test answers it: every question is recorded, and the answer is the file
// the test set (none: the user cancelled). A test that holds the dialog open gets the answer
// only when it starts `answerGiven`.
class FakeTransferFileChooser final : public TransferFileChooser {
public:
    FakeTransferFileChooser() { answerGiven.setSingleShot(true); }

    QCoro::Task<std::optional<QString>> chooseFileToSave(QString title,
                                                         QString suggestedName) override
    {
        return _answer(QStringLiteral("save: %1 (%2)").arg(title, suggestedName));
    }

    QCoro::Task<std::optional<QString>> chooseFileToOpen(QString title) override
    {
        return _answer(QStringLiteral("open: %1").arg(title));
    }

    std::optional<QString> answer;
    bool holdsDialog = false;
    QTimer answerGiven;
    QStringList asked;

private:
    QCoro::Task<std::optional<QString>> _answer(QString question)
    {
        asked << question;
        if (holdsDialog) {
            co_await qCoro(&answerGiven, &QTimer::timeout);
        }
        // A copy: QCoro's co_return of a non-const lvalue moves out of it.
        co_return std::optional<QString>(answer);
    }
};
