#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class AppDatabase;
class Clock;
class QLabel;
class QVBoxLayout;
class QWidget;

// Tells the shop owner about the database once the first screen is up: what became of a backup
// chosen for restoring at this start and the rows the opening's upgrade or repair could not keep
// (a dialog each, once), and damage found by a check of the whole
// file that runs in the background (a warning that stays above the screens), and a failure of
// the day's backup, which is made in the background too and never stops the till.
class DatabaseNotices final : public QObject {
    Q_OBJECT

public:
    // The warnings, hidden until needed, go at the top of the window's layout. The clock dates
    // the day's backup.
    DatabaseNotices(std::shared_ptr<AppDatabase> database, std::shared_ptr<const Clock> clock,
                    QWidget* window, QVBoxLayout* layout, QObject* parent = nullptr);

    // Shows what became of a restore and what the opening could not keep, then starts the check
    // and the day's backup once the window's first frame is drawn.
    void start(const std::optional<QString>& restoreOutcome = std::nullopt);

private:
    void _startBackgroundWork();
    // What the check found wrong, on a thread of its own; nothing when it found nothing.
    static QCoro::Task<std::optional<QString>> _checkForDamage(QString databasePath);
    void _showDamage(const QString& problem);
    // Why the day's backup failed, or nothing when it was made (or already there).
    static QCoro::Task<std::optional<QString>> _makeDailyBackup(QString databasePath,
                                                               std::shared_ptr<const Clock> clock);
    void _showBackupFailure(const QString& reason);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<const Clock> _clock;
    QPointer<QWidget> _window;
    QLabel* _damageWarning;
    QLabel* _backupWarning;
};
