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
    void writeUtf8(std::span<const QByteArray> record);
    void commit();

private:
    [[noreturn]] void _fail();
    // Runs a write, turning the writer's failure into TransferError.
    template <typename Write> void _writing(const Write& write);

    QSaveFile _file;
    CsvWriter _writer;
};
