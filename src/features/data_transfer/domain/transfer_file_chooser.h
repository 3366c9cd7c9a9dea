#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

// The platform's file dialog for the Data group (CSV files and backups), a platform layer so tests
// can answer it.
class TransferFileChooser {
public:
    virtual ~TransferFileChooser() = default;

    // The file to write, proposed under suggestedName, whose extension the dialog keeps to;
    // nothing when the user cancels.
    virtual QCoro::Task<std::optional<QString>> chooseFileToSave(QString title,
                                                                 QString suggestedName) = 0;
    // The CSV file to read; nothing when the user cancels.
    virtual QCoro::Task<std::optional<QString>> chooseFileToOpen(QString title) = 0;
};
