// The CSV subcommands of the real program, run on a data folder of their own without a window.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// exitCode stays -1 only if the returned value is built without a run.
struct Ran {
    int exitCode = -1;
    QString out;
    QString err;
};

class DataTransferCommandsTest : public ::testing::Test {
protected:
    // Every call gets the fixture's own data folder. Both output streams are decoded as UTF-8, so
    // non-ASCII text in messages compares correctly.
    Ran tillora(const QStringList& words)
    {
        QProcess program;
        program.start(QStringLiteral(TILLORA_PROGRAM),
                      QStringList{QStringLiteral("--data-dir"), data.path()} + words);
        EXPECT_TRUE(program.waitForFinished(30000));
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
                QString::fromUtf8(program.readAllStandardError())};
    }

    // CSV files live in a second temporary folder, apart from the data folder the program writes.
    QString path(const char* name) const { return files.filePath(QString::fromLatin1(name)); }

    // A fresh, empty data folder for each test, so it holds no products or sales at the start.
    QTemporaryDir data;
    QTemporaryDir files;
};

TEST_F(DataTransferCommandsTest, ImportThenExportGivesTheSameRows)
{
    // A UTF-8 byte order mark, CRLF line ends, a quoted field holding a comma, a barcode with
    // leading zeros and an empty barcode. Since the exported file must equal these bytes exactly,
    // export has to reproduce all of them.
    const QByteArray sample = "\xEF\xBB\xBF"
                              "name,price,category,stock,barcode\r\n"
                              "\"Chai, masala\",12.5,Drinks,3,0042\r\n"
                              "Rice,60,Grains,10,\r\n";
    QFile file(path("sample.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(sample + "Bad,0,Grains,1,\r\n");
    file.close();

    // --dry-run may follow the file name. It reports the same counts and skipped lines in the
    // "would be" form.
    const Ran dryRun = tillora({QStringLiteral("import-products"), path("sample.csv"),
                                QStringLiteral("--dry-run")});
    EXPECT_EQ(dryRun.exitCode, 0) << dryRun.err.toStdString();
    EXPECT_EQ(dryRun.out, QStringLiteral("2 products would be imported, 1 row skipped: see details\n"
                                         "line 4: price must be above 0\n"));
    const Ran import = tillora({QStringLiteral("import-products"), path("sample.csv")});
    EXPECT_EQ(import.out, QStringLiteral("2 products imported, 1 row skipped: see details\n"
                                         "line 4: price must be above 0\n"));
    // Only the two valid rows come out, in their imported order.
    const Ran exported = tillora({QStringLiteral("export-products"), path("out.csv")});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(exported.out, QStringLiteral("2 products exported\n"));

    QFile out(path("out.csv"));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), sample);
}

TEST_F(DataTransferCommandsTest, FailuresAndUsageErrorsHaveTheirExitCodes)
{
    // A missing file is a failure (1), a missing --to a usage error (2), reversed dates a failure
    // (1) and a proper range succeeds (0). An empty message always matches.
    const struct {
        QStringList words;
        int exitCode;
        QString message;
    } cases[] = {
        {{QStringLiteral("import-products"), path("missing.csv")}, 1, QStringLiteral("Cannot read")},
        {{QStringLiteral("export-sales"), QStringLiteral("--from"), QStringLiteral("2025-03-01"),
          path("sales.csv")},
         2, QStringLiteral("--to needs a date as YYYY-MM-DD")},
        {{QStringLiteral("export-sales"), QStringLiteral("--from"), QStringLiteral("2025-03-31"),
          QStringLiteral("--to"), QStringLiteral("2025-03-01"), path("sales.csv")},
         1, QStringLiteral("The first date is after the last one")},
        {{QStringLiteral("export-sales"), QStringLiteral("--from"), QStringLiteral("2025-03-01"),
          QStringLiteral("--to"), QStringLiteral("2025-03-31"), path("sales.csv")},
         0, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.join(QLatin1Char(' ')).toStdString());
        const Ran ran = tillora(c.words);
        EXPECT_EQ(ran.exitCode, c.exitCode);
        EXPECT_TRUE(ran.err.contains(c.message)) << ran.err.toStdString();
    }
    // The last case writes the file even though the fresh data folder holds no sales.
    EXPECT_TRUE(QFile::exists(path("sales.csv")));
}

} // namespace
