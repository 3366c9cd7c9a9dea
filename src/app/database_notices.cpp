/*
 * Shows startup notices and runs two background jobs for the main window: start() gathers up to
 * two plain-text dialogs and shows them one after another, then waits for the first frame before
 * starting the integrity check and the day's backup. Each job runs its blocking work through
 * runBlocking with a thirty-minute limit and comes back as an optional message, and a message
 * turns on one of two banners that the constructor inserted, hidden, at the top of the window's
 * layout. Callbacks are tied to this object through QCoro::connect and a QPointer, so results
 * arriving after it is destroyed are dropped.
 */
#include "app/database_notices.h"

#include "data/database/app_database.h"
#include "data/database/daily_backup.h"
#include "data/database/database_logging.h"
#include "data/database/integrity_check.h"
#include "printing/transports/blocking_call.h"
#include "shared/ui/after_frame.h"
#include "shared/ui/dialog_parts.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/show_app_dialog.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <functional>

namespace {

using namespace std::chrono_literals;

// A check of a large file reads all of it; it never needs longer than this.
constexpr auto checkLimit = 30min;

// A message the owner reads and closes, named after `name` ("lostRows": "lostRowsDialog",
// "lostRowsMessage", "lostRowsOkButton").
QDialog* noticeDialog(const QString& name, const QString& title, const QString& notice,
                      QWidget* window)
{
    auto* dialog = new QDialog(window);
    dialog->setObjectName(name + QStringLiteral("Dialog"));
    dialog->setWindowTitle(title);
    // The dialog frees itself when closed, so the caller need not keep or delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A fixed width with word wrap makes long notices grow the dialog in height rather than in
    // width.
    dialog->setFixedWidth(480);

    auto* message = new QLabel(notice, dialog);
    message->setObjectName(name + QStringLiteral("Message"));
    // Plain text, so any angle brackets in a restore outcome or error text show as written instead
    // of being read as markup.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    // Selectable so the owner can copy the message, for instance to pass on when asking for help.
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FontPalette::apply(message, FontPalette::body14(dialog));

    QPushButton* ok = DialogParts::actionButton(QStringLiteral("OK"),
                                                name + QStringLiteral("OkButton"), false, dialog);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(DialogParts::title(title, dialog));
    layout->addWidget(message);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    return dialog;
}

// One dialog at a time: the next opens when the one before it closes.
QCoro::Task<void> showInTurn(QList<QPointer<QDialog>> dialogs)
{
    for (const QPointer<QDialog>& dialog : dialogs) {
        // A dialog already deleted, say together with its parent window, is skipped instead of
        // shown.
        if (dialog) {
            co_await showAppDialog(dialog, false);
        }
    }
}

// A line across the top of the window, hidden until it has something to say.
QLabel* warningBanner(const QString& objectName, const QString& colors, QWidget* window,
                      QVBoxLayout* layout)
{
    auto* banner = new QLabel(window);
    banner->setObjectName(objectName);
    banner->setTextFormat(Qt::PlainText);
    banner->setWordWrap(true);
    banner->setContentsMargins(16, 10, 16, 10);
    banner->setStyleSheet(colors + QStringLiteral(" font-weight: 600;"));
    banner->hide();
    // Each banner goes in at index 0, so the one made last sits on top: the backup warning ends up
    // above the damage warning.
    layout->insertWidget(0, banner);
    return banner;
}

} // namespace

DatabaseNotices::DatabaseNotices(std::shared_ptr<AppDatabase> database,
                                 std::shared_ptr<const Clock> clock, QWidget* window,
                                 QVBoxLayout* layout, QObject* parent)
    : QObject(parent)
    , _database(std::move(database))
    , _clock(std::move(clock))
    , _window(window)
    , _damageWarning(warningBanner(QStringLiteral("databaseDamageWarning"),
                                   QStringLiteral("background-color: #B3261E; color: white;"),
                                   window, layout))
    , _backupWarning(warningBanner(QStringLiteral("dailyBackupWarning"),
                                   QStringLiteral("background-color: #FFD8A8; color: #3B2300;"),
                                   window, layout))
{
}

void DatabaseNotices::start(const std::optional<QString>& restoreOutcome)
{
    QList<QPointer<QDialog>> dialogs;
    if (restoreOutcome) {
        dialogs << noticeDialog(QStringLiteral("restoreOutcome"),
                                QStringLiteral("Restore from backup"), *restoreOutcome, _window);
    }
    // Added after the restore outcome, so that dialog opens first and this one when it closes.
    if (const auto notice = _database->lostRowsNotice()) {
        dialogs << noticeDialog(QStringLiteral("lostRows"),
                                QStringLiteral("Some data was not kept"), *notice, _window);
    }
    // The empty callback only ties the running task to this object's lifetime; nothing needs to
    // happen after the last dialog.
    QCoro::connect(showInTurn(std::move(dialogs)), this, [] {});
    // Both read the whole file: they wait until the first screen is drawn, so that the window
    // comes up without them competing for the processor and the disk.
    runAfterFrame(_window, [notices = QPointer<DatabaseNotices>(this)] {
        // The frame may come after this object is gone; the QPointer check then skips the work.
        if (notices) {
            notices->_startBackgroundWork();
        }
    });
}

void DatabaseNotices::_startBackgroundWork()
{
    // The two jobs start together and finish independently; each can show only its own banner.
    QCoro::connect(_checkForDamage(_database->filePath()), this,
                   [this](std::optional<QString> problem) {
                       if (problem) {
                           _showDamage(*problem);
                       }
                   });
    QCoro::connect(_makeDailyBackup(_database->filePath(), _clock), this,
                   [this](std::optional<QString> failure) {
                       if (failure) {
                           _showBackupFailure(*failure);
                       }
                   });
}

QCoro::Task<std::optional<QString>> DatabaseNotices::_checkForDamage(QString databasePath)
{
    // Built before the wait: g++ 12 destroys a temporary made inside a co_await expression twice.
    std::function<std::optional<QString>()> check = [databasePath] {
        return integritycheck::problemsIn(databasePath);
    };
    const QString description = QStringLiteral("checking the database for damage");
    std::optional<QString> problem;
    try {
        // Anything runBlocking throws, including an error from the check itself, lands in the
        // catch below and leaves problem empty.
        problem = co_await runBlocking(std::move(check), checkLimit, description);
    } catch (const std::exception& error) {
        // A check that did not finish found nothing: no warning, but a line in the log.
        qCWarning(lcDatabase) << error.what();
    }
    co_return problem;
}

void DatabaseNotices::_showDamage(const QString& problem)
{
    // The message names the folder, not the file, in the platform's separators, because that is
    // where it tells the owner to keep the copies.
    const QString folder = QDir::toNativeSeparators(QFileInfo(_database->filePath()).absolutePath());
    qCWarning(lcDatabase).noquote() << "the database file is damaged:" << problem;
    _damageWarning->setText(
        QStringLiteral("The database file is damaged (%1). Sales may be lost: keep the copies of "
                       "the database in %2, and ask for help before you go on.")
            .arg(problem, folder));
    _damageWarning->show();
}

QCoro::Task<std::optional<QString>>
DatabaseNotices::_makeDailyBackup(QString databasePath, std::shared_ptr<const Clock> clock)
{
    // Built before the wait: g++ 12 destroys a temporary made inside a co_await expression twice.
    std::function<std::optional<QString>()> backup = [databasePath, clock] {
        // A new DailyBackup for each run, built on the worker from the copied path and the shared
        // clock.
        return DailyBackup(databasePath, clock).makeToday();
    };
    const QString description = QStringLiteral("making the day's backup");
    std::optional<QString> failure;
    try {
        co_await runBlocking(std::move(backup), checkLimit, description);
    } catch (const std::exception& error) {
        // The exception text becomes both the log line and the reason shown in the banner.
        failure = QString::fromUtf8(error.what());
        qCWarning(lcDatabase).noquote() << "the day's backup failed:" << *failure;
    }
    co_return failure;
}

void DatabaseNotices::_showBackupFailure(const QString& reason)
{
    _backupWarning->setText(
        QStringLiteral("Today's backup of the database could not be made (%1). The till works as "
                       "usual; Tillora tries again at its next start.")
            .arg(reason));
    _backupWarning->show();
}
