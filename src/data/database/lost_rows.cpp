/*
 * Builds the one notice about rows an upgrade dropped: a heading, one line per kind of row with
 * its count, and the kept file's path in the platform's separators.
 */
#include "data/database/lost_rows.h"

#include <QDir>
#include <QStringList>

QString lostRowsNotice(const QList<LostRows>& lost, const QString& copyPath)
{
    QStringList lines{QStringLiteral("Some data could not be kept when the database was brought "
                                     "up to date:")};
    for (const LostRows& rows : lost) {
        lines << QStringLiteral("- %1: %2").arg(rows.what).arg(rows.count);
    }
    lines << QStringLiteral("The database as it was before is kept in %1.")
                 .arg(QDir::toNativeSeparators(copyPath));
    return lines.join(QLatin1Char('\n'));
}
