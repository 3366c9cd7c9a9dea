#include "features/data_transfer/domain/csv_export_file.h"

#include "features/data_transfer/domain/transfer_progress.h"

CsvExportFile::CsvExportFile(const QString& filePath)
    : _file(filePath)
    , _writer(_file)
{
    if (!_file.open(QIODevice::WriteOnly)) {
        _fail();
    }
    try {
        _writer.writeByteOrderMark();
    } catch (const std::runtime_error&) {
        _fail();
    }
}

void CsvExportFile::_fail()
{
    throw TransferError(
        QStringLiteral("Cannot write %1: %2").arg(_file.fileName(), _file.errorString()).toStdString());
}

void CsvExportFile::write(const QStringList& record)
{
    try {
        _writer.writeRecord(record);
    } catch (const std::runtime_error&) {
        _fail();
    }
}

void CsvExportFile::commit()
{
    if (!_file.commit()) {
        _fail();
    }
}
