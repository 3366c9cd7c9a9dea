#pragma once

#include <QString>
#include <QStringList>

// A full check of the shop's database for the command line: SQLite's integrity check, references
// to rows that do not exist, and the two daily summaries against the sums over the orders and
// their lines. Reads only; the program may go on using the file.
namespace databasecheck {

// One line for each thing found wrong; empty when the file is sound. Throws std::exception when
// the file cannot be read at all.
QStringList problemsIn(const QString& databasePath);

} // namespace databasecheck
