#pragma once

#include <QByteArray>
#include <QStringList>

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

private:
    void _appendField(const QByteArray& field);

    QIODevice& _device;
    QByteArray _record;
};
