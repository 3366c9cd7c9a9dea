#pragma once

#include "shared/format/csv_writer.h"

#include <QSaveFile>
#include <QString>
#include <QStringList>

// A CSV file being exported: it starts with the byte-order mark and appears under its name only
// when committed, whole. Left uncommitted (a failure, a cancel) it leaves nothing behind and an
// existing file under the name untouched. Failures throw TransferError.
class CsvExportFile {
public:
    explicit CsvExportFile(const QString& filePath);

    void write(const QStringList& record);
    void commit();

private:
    [[noreturn]] void _fail();

    QSaveFile _file;
    CsvWriter _writer;
};
