// The Data group over the real import and export, a real database file and a scripted file
// dialog.

#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "features/data_transfer/bloc/data_transfer_bloc.h"
#include "features/data_transfer/view/data_group.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/show_app_dialog.h"
#include "support/fake_transfer_file_chooser.h"
#include "support/wait.h"

#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <SQLiteCpp/Database.h>

#include <gtest/gtest.h>

namespace {

class DataGroupTest : public ::testing::Test {
protected:
    DataGroupTest()
    {
        // Wires the real dependencies to the temporary folder, then replaces the file chooser with
        // the shared fake, so the test sets answers through `files` and reads back what was asked.
        configureDependencies(registry, folder.path());
        registry.registerLazySingleton<TransferFileChooser>(
            [files = files](ServiceLocator&) { return files; });
        // The database is created before the bloc and the group use it.
        registry.get<AppDatabase>()->init();
        bloc = registry.get<DataTransferBloc>();
        // The group is a child of window, which deletes it. The callback counts each request to
        // end the program.
        group = new DataGroup(*bloc, &window, [this] { ++programEnds; });
        window.resize(600, 500);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Clears the dialog hook so a later test does not answer dialogs with this test's lambda.
    void TearDown() override { AppDialogs::setTestHook({}); }

    QString file(const QByteArray& content, const QString& name = QStringLiteral("catalogue.csv"))
    {
        const QString path = folder.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
        return path;
    }

    template <typename T> T* find(const char* name) const
    {
        // Looks a widget up by its object name among the group's descendants.
        return group->findChild<T*>(QString::fromLatin1(name));
    }

    // Clicks the button and waits until the work it starts is over.
    void press(const char* button)
    {
        QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton);
        // Gives up after ten seconds; a click that starts no work passes at once.
        ASSERT_TRUE(waitUntil([this] { return !bloc->state().isRunning; }, std::chrono::seconds(10)));
    }

    // A shop holding the products of `csv`, backed up to backup.db, whose path it returns.
    QString importAndBackUp(const QByteArray& csv)
    {
        // The chooser's answer is the file to import, then the path for the backup.
        files->answer = file(csv);
        press("importProductsButton");
        const QString backup = folder.filePath(QStringLiteral("backup.db"));
        files->answer = backup;
        press("backUpButton");
        return backup;
    }

    qint64 productCount()
    {
        return registry.get<AppDatabase>()->database().execAndGet("SELECT COUNT(*) FROM products").getInt64();
    }

    QString summary() const
    {
        auto* label = find<QLabel>("dataSummary");
        // A hidden label counts as no summary, so tests compare against an empty string when
        // nothing should be shown.
        return label->isVisible() ? label->text() : QString();
    }

    QTemporaryDir folder;
    ServiceLocator registry;
    std::shared_ptr<FakeTransferFileChooser> files = std::make_shared<FakeTransferFileChooser>();
    std::shared_ptr<DataTransferBloc> bloc;
    int programEnds = 0;
    QWidget window;
    DataGroup* group = nullptr;
};

TEST_F(DataGroupTest, PreviewThenImportShowTheSummaryAndTheSkippedRows)
{
    files->answer = file("name,price,category\nTea,12,Drinks\nBad,0,Drinks\nCoffee,15,Drinks\n");

    // The preview writes nothing: the count stays 0 and the summary says "would be".
    press("previewImportButton");
    EXPECT_EQ(summary(), QStringLiteral("2 products would be imported, 1 row skipped: see details"));
    EXPECT_EQ(find<QPlainTextEdit>("dataDetails")->toPlainText(),
              QStringLiteral("line 3: price must be above 0"));
    EXPECT_EQ(productCount(), 0);

    press("importProductsButton");
    EXPECT_EQ(summary(), QStringLiteral("2 products imported, 1 row skipped: see details"));
    EXPECT_TRUE(find<QPlainTextEdit>("dataDetails")->isVisible());
    EXPECT_EQ(productCount(), 2);
    // Both runs asked for a file to open, with the same title.
    EXPECT_EQ(files->asked, (QStringList{QStringLiteral("open: Import products"),
                                         QStringLiteral("open: Import products")}));
}

TEST_F(DataGroupTest, ExportsGoToTheChosenFileAndNoFileMeansNothingHappens)
{
    // With no file chosen, nothing runs and no summary appears.
    files->answer = std::nullopt;
    press("exportProductsButton");
    EXPECT_EQ(summary(), QString());

    files->answer = folder.filePath(QStringLiteral("sales.csv"));
    find<QDateEdit>("salesFromField")->setDate(QDate(2025, 3, 1));
    find<QDateEdit>("salesToField")->setDate(QDate(2025, 3, 31));
    press("exportSalesButton");
    // The range has no sales, yet the file is still created.
    EXPECT_EQ(summary(), QStringLiteral("0 sale lines exported"));
    EXPECT_TRUE(QFile::exists(*files->answer));
    // The suggested file name carries both dates of the range.
    EXPECT_EQ(files->asked.last(),
              QStringLiteral("save: Export sales (sales-2025-03-01-to-2025-03-31.csv)"));

    // A failure shows its reason in place of a summary.
    files->answer = folder.filePath(QStringLiteral("no/such/folder/products.csv"));
    press("exportProductsButton");
    EXPECT_TRUE(summary().startsWith(QStringLiteral("Cannot write"))) << summary().toStdString();
    // The progress bar is hidden once the failed run ends.
    EXPECT_FALSE(find<QProgressBar>("dataProgress")->isVisible());
}

TEST_F(DataGroupTest, BackUpNowCopiesTheShopToTheChosenFileOrSaysWhyNot)
{
    const QString backup = importAndBackUp("name,price,category\nTea,12,Drinks\n");
    EXPECT_EQ(summary(),
              QStringLiteral("Backup saved to %1").arg(QDir::toNativeSeparators(backup)));
    EXPECT_EQ(files->asked.last(),
              QStringLiteral("save: Back up the shop's data (tillora-backup-%1.db)")
                  .arg(QDate::currentDate().toString(Qt::ISODate)));
    // Opening the backup read-only and finding the imported product shows that the copy is a
    // working database.
    SQLite::Database copy(backup.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(copy.execAndGet("SELECT name FROM products").getString(), "Tea");

    files->answer = folder.filePath(QStringLiteral("no/such/folder/backup.db"));
    press("backUpButton");
    // The failure message names the path it could not write.
    EXPECT_TRUE(summary().contains(QStringLiteral("no/such/folder/backup.db")))
        << summary().toStdString();
    EXPECT_FALSE(summary().startsWith(QStringLiteral("Backup saved"))) << summary().toStdString();
}

TEST_F(DataGroupTest, RestoreChecksTheBackupAsksAndStagesItForTheNextStartThenEndsTheProgram)
{
    const QString backup = importAndBackUp("name,price,category\nTea,12,Drinks\n");
    // After the backup, a second import adds Coffee, so the live shop now differs from the backup.
    files->answer = file("name,price,category\nCoffee,15,Drinks\n");
    press("importProductsButton");
    const QString staged = folder.filePath(QStringLiteral("tillora.db.pending-restore"));

    QStringList questions;
    QString summaryWhileAsked;
    bool restore = false;
    // Records each dialog's title and message along with the summary visible at that moment, then
    // accepts or refuses according to `restore`.
    AppDialogs::setTestHook([this, &questions, &summaryWhileAsked, &restore](QDialog& dialog) {
        questions << dialog.windowTitle() + QStringLiteral(": ") +
                         dialog.findChild<QLabel*>(QStringLiteral("confirmDialogMessage"))->text();
        summaryWhileAsked = summary();
        if (restore) {
            dialog.accept();
        } else {
            dialog.reject();
        }
    });
    files->answer = backup;
    press("restoreButton");
    // Waits for the question itself rather than assuming it was asked before press returned.
    ASSERT_TRUE(waitUntil([&questions] { return !questions.isEmpty(); }));
    EXPECT_EQ(questions.last(),
              QStringLiteral("Restore from backup?: The shop's data will be replaced by this "
                             "backup and kept as a before-restore copy. Tillora then closes: start "
                             "it again to go on."));
    // While the question is open, the summary shows the check's result.
    EXPECT_EQ(summaryWhileAsked,
              QStringLiteral("%1 can be restored").arg(QDir::toNativeSeparators(backup)));
    EXPECT_EQ(files->asked.last(), QStringLiteral("open: Restore from backup"));
    // Cancel leaves everything as it was.
    ASSERT_TRUE(waitUntil([this] { return bloc->state() == DataTransferState{}; }));
    EXPECT_FALSE(QFile::exists(staged));
    EXPECT_EQ(programEnds, 0);

    restore = true;
    press("restoreButton");
    // This time the answer is yes, which stages the backup and ends the program through the
    // callback.
    ASSERT_TRUE(waitUntil([this] { return programEnds > 0; }, std::chrono::seconds(10)));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(summary(),
              QStringLiteral("Tillora closes now and restores the backup when it starts again"));
    EXPECT_EQ(programEnds, 1);
    // The staged file holds only the backup's product, Tea.
    SQLite::Database waiting(staged.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(waiting.execAndGet("SELECT group_concat(name) FROM products").getString(), "Tea");
    // The running shop is untouched until the next start.
    EXPECT_EQ(productCount(), 2);
}

TEST_F(DataGroupTest, ABackupThatFailsTheChecksIsRefusedWithItsReasonAndNothingIsAsked)
{
    // Any dialog here fails the test, because a damaged backup must be refused before anything is
    // asked.
    AppDialogs::setTestHook([](QDialog& dialog) {
        ADD_FAILURE() << dialog.windowTitle().toStdString();
        dialog.reject();
    });
    // 8192 bytes of 'x' make a file that is not a database.
    const QString damaged = file(QByteArray(8192, 'x'), QStringLiteral("damaged.db"));
    files->answer = damaged;
    press("restoreButton");
    EXPECT_TRUE(summary().startsWith(QStringLiteral("%1 is not a sound database: ").arg(damaged)))
        << summary().toStdString();
    // The reason is shown in the error colour.
    EXPECT_EQ(find<QLabel>("dataSummary")->styleSheet(),
              QStringLiteral("color: %1;").arg(AppColors::error.name()));

    files->answer = std::nullopt;
    press("restoreButton");
    EXPECT_EQ(summary(), QString());
    // Neither attempt left a file beside the database whose name starts with the database's name.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("tillora.db.*")}), QStringList());
    EXPECT_EQ(programEnds, 0);
}

} // namespace
