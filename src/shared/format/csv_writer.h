#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <span>

class QIODevice;

// Writes UTF-8 CSV records: fields separated by commas, a field quoted only when it holds a
// comma, a quote or a line break, records ended by CR LF. Throws std::runtime_error when the
// device refuses a write.
class CsvWriter {
public:
    explicit CsvWriter(QIODevice& device);

    // The byte-order mark that lets spreadsheet programs read the file as UTF-8.
    void writeByteOrderMark();
    void writeRecord(const QStringList& fields);
    // The same for fields already in UTF-8, which spares a long export converting them.
    void writeUtf8Record(std::span<const QByteArray> fields);

private:
    void _appendField(const QByteArray& field);

    QIODevice& _device;
    QByteArray _record;
    // Kept between records so their buffers are reused.
    QList<QByteArray> _utf8Fields;
};
