#pragma once

#include <QString>
#include <QTextStream>

#include <functional>

// What the commands that work on the shop's database share.
namespace commandsupport {

// The shop's database file in a data folder.
QString databasePath(const QString& dataFolder);

// Whether the data folder holds a database; when not, says so on err.
bool requireDatabase(const QString& dataFolder, QTextStream& err);

// Runs the work and returns its exit code; an exception becomes "<what failed>: <why>" on err and
// the failure code.
int runReportingFailure(QTextStream& err, const QString& whatFailed,
                        const std::function<int()>& work);

} // namespace commandsupport
