/*
 * Parses CSV bytes with libcsv into a header row and records, each record tagged with the line it
 * starts on. The separator is chosen from the first line, then the parser's callbacks feed a
 * Collector that builds records and counts line feeds. A parse error throws CsvFormatError naming
 * the line where the failing record starts.
 */
#include "shared/format/csv_document.h"

#include <csv.h>

#include <algorithm>
#include <memory>

namespace {

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// Counts commas and semicolons on the first line outside quotes, and semicolons win only when
// there are strictly more of them: "a;b;\"c,d\"" gives ';', and empty input gives ','.
char separatorOf(const QByteArray& bytes)
{
    qsizetype commas = 0;
    qsizetype semicolons = 0;
    bool quoted = false;
    for (const char c : bytes) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\n' || c == '\r')) {
            break;
        } else if (!quoted && c == ',') {
            ++commas;
        } else if (!quoted && c == ';') {
            ++semicolons;
        }
    }
    return semicolons > commas ? ';' : ',';
}

// Collects libcsv's callbacks into records. Every unquoted line feed is reported to the end of
// record callback (CSV_REPALL_NL), so counting them, and those inside quoted fields, gives the
// line each record starts on.
struct Collector {
    QList<CsvRecord> records;
    CsvRecord current;
    int lineFeeds = 0;

    static void onField(void* data, size_t length, void* self)
    {
        auto& collector = *static_cast<Collector*>(self);
        const auto* bytes = static_cast<const char*>(data);
        // A record's line is fixed by its first field, before that field's own line feeds are
        // counted.
        if (collector.current.fields.isEmpty()) {
            collector.current.line = collector.lineFeeds + 1;
        }
        collector.lineFeeds += static_cast<int>(std::count(bytes, bytes + length, '\n'));
        collector.current.fields.append(QString::fromUtf8(bytes, static_cast<qsizetype>(length)));
    }

    static void onRecordEnd(int terminator, void* self)
    {
        auto& collector = *static_cast<Collector*>(self);
        // Blank lines end a record with no fields, and such a record is dropped.
        if (!collector.current.fields.isEmpty()) {
            collector.records.append(std::move(collector.current));
            collector.current = CsvRecord{};
        }
        // Only '\n' is counted, so "\r\n" advances one line.
        if (terminator == '\n') {
            ++collector.lineFeeds;
        }
    }
};

struct ParserDeleter {
    void operator()(csv_parser* parser) const
    {
        csv_free(parser);
        delete parser;
    }
};

} // namespace

CsvDocument CsvDocument::parse(QByteArray bytes)
{
    if (bytes.startsWith(byteOrderMark)) {
        bytes.remove(0, 3);
    }
    CsvDocument document;
    document._separator = separatorOf(bytes);

    std::unique_ptr<csv_parser, ParserDeleter> parser(new csv_parser);
    if (csv_init(parser.get(), CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL) != 0) {
        throw CsvFormatError("the CSV reader could not start");
    }
    csv_set_delim(parser.get(), static_cast<unsigned char>(document._separator));
    Collector collector;
    const size_t length = static_cast<size_t>(bytes.size());
    // csv_parse returns the number of bytes it consumed, so fewer than length means an error;
    // csv_fini flushes a last record that has no line end.
    const bool parsed =
        csv_parse(parser.get(), bytes.constData(), length, Collector::onField, Collector::onRecordEnd,
                  &collector) == length &&
        csv_fini(parser.get(), Collector::onField, Collector::onRecordEnd, &collector) == 0;
    if (!parsed) {
        // A record already begun reports the line it starts on; otherwise the error is on the next
        // line.
        const int line = collector.current.fields.isEmpty() ? collector.lineFeeds + 1
                                                            : collector.current.line;
        throw CsvFormatError(QStringLiteral("line %1: %2")
                                 .arg(line)
                                 .arg(QString::fromUtf8(csv_strerror(csv_error(parser.get()))))
                                 .toStdString());
    }
    // The first record becomes the header; empty input leaves both header and records empty.
    if (!collector.records.isEmpty()) {
        document._header = collector.records.takeFirst().fields;
    }
    document._records = std::move(collector.records);
    return document;
}
