#pragma once

#include <QList>
#include <QString>

// Rows of one kind that an upgrade or repair could not carry over to the current tables.
struct LostRows {
    QString what;
    qint64 count = 0;

    bool operator==(const LostRows&) const = default;
};

// What the shop owner is told once after such a change: what was not kept, how many rows, and
// where the file as it was before is kept.
QString lostRowsNotice(const QList<LostRows>& lost, const QString& copyPath);
