/*
 * Builds each CSV record in a reusable byte buffer and hands it to the device in one write, so a
 * short write is always reported by exception. writeRecord converts Qt strings to UTF-8 into a
 * kept list and passes them to writeUtf8Record, which joins the fields with commas and sends each
 * through _appendField.
 */
#include "shared/format/csv_writer.h"

#include <QIODevice>

#include <csv.h>

#include <algorithm>
#include <stdexcept>

namespace {

bool needsQuotes(const QByteArray& field)
{
    return std::any_of(field.cbegin(), field.cend(),
                       [](char c) { return c == ',' || c == '"' || c == '\n' || c == '\r'; });
}

} // namespace

CsvWriter::CsvWriter(QIODevice& device)
    : _device(device)
{
}

void CsvWriter::writeByteOrderMark()
{
    if (_device.write("\xEF\xBB\xBF", 3) != 3) {
        throw std::runtime_error(_device.errorString().toStdString());
    }
}

void CsvWriter::writeRecord(const QStringList& fields)
{
    _utf8Fields.resize(fields.size());
    for (qsizetype index = 0; index < fields.size(); ++index) {
        _utf8Fields[index] = fields.at(index).toUtf8();
    }
    writeUtf8Record(_utf8Fields);
}

void CsvWriter::writeUtf8Record(std::span<const QByteArray> fields)
{
    _record.clear();
    // Zero fields give a record of just CR LF.
    for (size_t index = 0; index < fields.size(); ++index) {
        if (index > 0) {
            _record.append(',');
        }
        _appendField(fields[index]);
    }
    _record.append("\r\n");
    if (_device.write(_record) != _record.size()) {
        throw std::runtime_error(_device.errorString().toStdString());
    }
}

void CsvWriter::_appendField(const QByteArray& field)
{
    if (!needsQuotes(field)) {
        _record.append(field);
        return;
    }
    // Quoting doubles every quote: the written field is at most twice as long plus its quotes.
    const qsizetype start = _record.size();
    _record.resize(start + 2 * field.size() + 2);
    // csv_write returns the bytes it wrote: for a"b (3 bytes) the buffer grows by 8 and is cut
    // back to the 6 of "a""b".
    const size_t written = csv_write(_record.data() + start, static_cast<size_t>(_record.size() - start),
                                     field.constData(), static_cast<size_t>(field.size()));
    _record.resize(start + static_cast<qsizetype>(written));
}
