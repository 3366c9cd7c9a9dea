/*
 * Wraps a QSaveFile and a CsvWriter so that each failure to open, write or commit becomes a
 * TransferError naming the file and giving its error text. The writer is built on _file, which is
 * declared first.
 */
#include "features/data_transfer/domain/csv_export_file.h"

#include "features/data_transfer/domain/transfer_progress.h"

CsvExportFile::CsvExportFile(const QString& filePath)
    : _file(filePath)
    , _writer(_file)
{
    if (!_file.open(QIODevice::WriteOnly)) {
        _fail();
    }
    // The byte-order mark is the first thing written after the file opens.
    _writing([this] { _writer.writeByteOrderMark(); });
}

template <typename Write> void CsvExportFile::_writing(const Write& write)
{
    try {
        write();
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
    _writing([this, &record] { _writer.writeRecord(record); });
}

void CsvExportFile::writeUtf8(std::span<const QByteArray> record)
{
    _writing([this, record] { _writer.writeUtf8Record(record); });
}

void CsvExportFile::commit()
{
    if (!_file.commit()) {
        _fail();
    }
}
