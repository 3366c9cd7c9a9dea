#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The Data group: whether work is running and how far it has come, and what the last piece of
// work came to. A backup that passed restore's checks waits for the owner's yes; once it is
// staged the program must close and start again.
struct DataTransferState {
    bool isRunning = false;
    bool isCancelling = false;
    qint64 done = 0;
    qint64 total = 0;
    std::optional<QString> summary;
    QStringList details;
    std::optional<QString> errorMessage;
    std::optional<QString> restoreToConfirm;
    bool restartNeeded = false;

    bool operator==(const DataTransferState&) const = default;
};
