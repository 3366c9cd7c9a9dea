#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <stdexcept>

// One record of a CSV file and the line of the file it starts on (the header is line 1 of a
// file without blank lines before it).
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

// A malformed CSV file: what is wrong and the line it was found on.
class CsvFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A UTF-8 CSV file read whole: an optional byte-order mark, a header record, then the data
// records. The separator is a comma, or a semicolon when the header holds more semicolons than
// commas outside quotes. Blank lines are skipped. Parsed by libcsv in strict mode: a stray
// quote inside a field or an unclosed quote throws CsvFormatError.
class CsvDocument {
public:
    static CsvDocument parse(QByteArray bytes);

    char separator() const { return _separator; }
    // Empty for a file without any record.
    const QStringList& header() const { return _header; }
    const QList<CsvRecord>& records() const { return _records; }

private:
    char _separator = ',';
    QStringList _header;
    QList<CsvRecord> _records;
};
