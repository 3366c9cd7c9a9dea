/*
 * Tests CsvDocument::parse, which takes raw bytes, finds the separator and byte order mark from
 * the header, and keeps for each record the line it starts on. It throws CsvFormatError naming the
 * line of bad quoting. CsvWriter output is parsed back to check that quoting round-trips.
 */
#include "shared/format/csv_document.h"
#include "shared/format/csv_writer.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Collects each record's starting line, so tests can compare all of them at once.
QList<int> lines(const CsvDocument& document)
{
    QList<int> result;
    for (const CsvRecord& record : document.records()) {
        result << record.line;
    }
    return result;
}

TEST(CsvDocumentTest, SeparatorAndByteOrderMarkAreFoundFromTheHeader)
{
    struct Case {
        const char* file;
        char separator;
        QStringList header;
        QStringList firstRecord;
    };
    // The semicolon case shows a decimal comma ("12,5") staying one field once the semicolon is
    // chosen. Each file has exactly one record after its header.
    const Case cases[] = {
        {"name,price\nTea,12.5\n", ',', {"name", "price"}, {"Tea", "12.5"}},
        {"\xEF\xBB\xBFname,price\nTea,12.5\n", ',', {"name", "price"}, {"Tea", "12.5"}},
        {"\xEF\xBB\xBFname;price\r\nTea;12,5\r\n", ';', {"name", "price"}, {"Tea", "12,5"}},
        // A comma inside a quoted header name does not count.
        {"\"name, full\";price\n\"Tea, green\";2\n", ';', {"name, full", "price"}, {"Tea, green", "2"}},
        // More commas than semicolons: a comma file whose values hold semicolons.
        {"name,price,note\nTea;Coffee,2,x\n", ',', {"name", "price", "note"}, {"Tea;Coffee", "2", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const CsvDocument document = CsvDocument::parse(QByteArray(c.file));
        EXPECT_EQ(document.separator(), c.separator);
        EXPECT_EQ(document.header(), c.header);
        ASSERT_EQ(document.records().size(), 1);
        EXPECT_EQ(document.records().first().fields, c.firstRecord);
    }
}

TEST(CsvDocumentTest, RecordsKnowTheLineTheyStartOn)
{
    const CsvDocument document = CsvDocument::parse(
        "name,note\r\n"
        "A,\"two\r\nlines\"\r\n"   // lines 2-3
        "\r\n"                     // 4, blank
        "B,\"a \"\"quoted\"\" word\"\n" // 5
        "\"C\nD\",x\n"             // 6-7
        "E,\"\"");                 // 8, no final line break
    EXPECT_EQ(lines(document), (QList<int>{2, 5, 6, 8}));
    EXPECT_EQ(document.records().at(0).fields.at(1), QStringLiteral("two\r\nlines"));
    EXPECT_EQ(document.records().at(1).fields.at(1), QStringLiteral("a \"quoted\" word"));
    EXPECT_EQ(document.records().at(2).fields.at(0), QStringLiteral("C\nD"));
    EXPECT_EQ(document.records().at(3).fields, (QStringList{"E", ""}));
}

TEST(CsvDocumentTest, MalformedQuotingIsRefusedWithItsLine)
{
    for (const char* file : {"name\nok\nbad\"quote\n", "name\nok\n\"never closed\n"}) {
        SCOPED_TRACE(file);
        try {
            CsvDocument::parse(QByteArray(file));
            ADD_FAILURE() << "parsed";
        } catch (const CsvFormatError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("line 3:")))
                << error.what();
        }
    }
}

TEST(CsvWriterTest, QuotesOnlyTheFieldsThatNeedItAndReadsBackTheSame)
{
    const QStringList fields{"plain", "a,b", "say \"hi\"", "two\nlines", "", "\xE0\xA4\x9A\xE0\xA4\xBE\xE0\xA4\xAF", "007"};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CsvWriter writer(buffer);
    writer.writeByteOrderMark();
    writer.writeRecord(fields);
    writer.writeRecord({"end"});
    // Only fields holding a comma, quote or line break are quoted, with inner quotes doubled. An
    // empty field is nothing between commas, "007" stays unquoted, and each record ends with CRLF
    // while a line break inside a field stays as written.
    EXPECT_EQ(buffer.data(), QByteArray("\xEF\xBB\xBFplain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",,"
                                        "\xE0\xA4\x9A\xE0\xA4\xBE\xE0\xA4\xAF,007\r\nend\r\n"));
    const CsvDocument read = CsvDocument::parse(buffer.data());
    EXPECT_EQ(read.header(), fields);
    EXPECT_EQ(lines(read), QList<int>{3});
}

} // namespace
