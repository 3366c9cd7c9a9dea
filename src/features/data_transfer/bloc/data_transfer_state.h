#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The Data group: whether work is running and how far it has come, and what the last piece of
// work came to.
struct DataTransferState {
    bool isRunning = false;
    bool isCancelling = false;
    qint64 done = 0;
    qint64 total = 0;
    std::optional<QString> summary;
    QStringList details;
    std::optional<QString> errorMessage;

    bool operator==(const DataTransferState&) const = default;
};
