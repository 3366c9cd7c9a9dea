#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class AppDatabase;
class QLabel;
class QVBoxLayout;
class QWidget;

// Tells the shop owner about the database once the first screen is up: the rows the opening's
// upgrade or repair could not keep (a dialog, once), and damage found by a check of the whole
// file that runs in the background (a warning that stays above the screens).
class DatabaseNotices final : public QObject {
    Q_OBJECT

public:
    // The warning, hidden until needed, goes at the top of the window's layout.
    DatabaseNotices(std::shared_ptr<AppDatabase> database, QWidget* window, QVBoxLayout* layout,
                    QObject* parent = nullptr);

    // Shows what the opening could not keep, then starts the check.
    void start();

private:
    void _showLostRows(const QString& notice);
    // What the check found wrong, on a thread of its own; nothing when it found nothing.
    static QCoro::Task<std::optional<QString>> _checkForDamage(QString databasePath);
    void _showDamage(const QString& problem);

    std::shared_ptr<AppDatabase> _database;
    QPointer<QWidget> _window;
    QLabel* _damageWarning;
};
