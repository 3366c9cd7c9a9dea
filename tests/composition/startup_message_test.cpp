/*
 * Tests databaseFailureMessage, which turns a DatabaseOpenError and the database folder into text
 * for the user. The text is a plain sentence chosen by the problem, then a paragraph on where
 * pre-upgrade copies are kept, then "Details for support:" with the error text. When the error
 * carries a copy path, that file is named. When it carries none but the folder holds an earlier
 * copy, the folder is named. With neither, the copies paragraph is left out.
 */
#include "composition/startup.h"
#include "data/database/database_open_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

TEST(StartupMessageTest, SaysWhatIsWrongInPlainWordsThenWhereTheCopiesAreThenTheDetails)
{
    QTemporaryDir folder;
    // This copy is never created on disk; it is passed only inside the first error, and the
    // message still names it. The folder stays empty, so the second and third cases get no copies
    // paragraph.
    const QString copy = QDir(folder.path()).filePath("tillora.db.before-upgrade-2025-07-01T020000");
    struct Case {
        DatabaseOpenError error;
        const char* expected;
    };
    // problemOfSqliteCode turns SQLITE_FULL into the disk-full wording and SQLITE_NOTADB into the
    // damaged-file wording. The newer-version case passes the problem directly, and its version 7
    // appears in the text.
    const Case cases[] = {
        {DatabaseOpenError("/shop/tillora.db: upgrading from schema version 3 to 6 failed: "
                           "database or disk is full",
                           DatabaseOpenError::problemOfSqliteCode(SQLITE_FULL), 0, copy),
         "The disk is full. Free some space on it, then start Tillora again.\n\n"
         "The database as it was before this start is kept in <copy>.\n\n"
         "Details for support: /shop/tillora.db: upgrading from schema version 3 to 6 failed: "
         "database or disk is full"},
        {DatabaseOpenError("/shop/tillora.db: file is not a database",
                           DatabaseOpenError::problemOfSqliteCode(SQLITE_NOTADB)),
         "The database file is damaged. Tillora cannot read it.\n\n"
         "Details for support: /shop/tillora.db: file is not a database"},
        {DatabaseOpenError("/shop/tillora.db: the file was written by a newer version",
                           DatabaseProblem::newerVersion, 7),
         "The database was made by a newer version of Tillora (version 7). Open it with that "
         "version.\n\n"
         "Details for support: /shop/tillora.db: the file was written by a newer version"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.expected);
        // The temporary folder's path differs on each run, so "<copy>" is swapped for the real
        // copy path before comparing.
        EXPECT_EQ(databaseFailureMessage(item.error, folder.path()).toStdString(),
                  QString::fromUtf8(item.expected).replace("<copy>", copy).toStdString());
    }
}

TEST(StartupMessageTest, NamesTheFolderOfEarlierCopiesWhenThisStartMadeNone)
{
    QTemporaryDir folder;
    // An earlier copy exists in the folder, but the error below carries none.
    QFile earlier(QDir(folder.path()).filePath("tillora.db.before-upgrade-2025-07-01T020000"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));

    const QString message = databaseFailureMessage(
        DatabaseOpenError("/shop/tillora.db: disk I/O error",
                          DatabaseOpenError::problemOfSqliteCode(SQLITE_IOERR_WRITE)),
        folder.path());

    EXPECT_TRUE(message.startsWith("The disk could not be read or written.")) << message.toStdString();
    EXPECT_TRUE(message.contains(
        QStringLiteral("Copies of the database made before earlier changes are kept in %1.")
            .arg(folder.path())))
        << message.toStdString();
}
