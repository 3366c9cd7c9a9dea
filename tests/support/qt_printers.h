#pragma once

// Lets GoogleTest print Qt values readably in failure messages. Included in every test source by
// the build (-include), so no test has to remember it.

#include <QString>
#include <QStringList>

#include <optional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

inline void PrintTo(const std::optional<QString>& text, std::ostream* out)
{
    if (text) {
        PrintTo(*text, out);
    } else {
        *out << "nullopt";
    }
}
