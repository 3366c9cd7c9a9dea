/*
 * Finds, and on request creates, the folder that holds the database. The environment is read
 * through an injected reader, so resolve can be given a fixed environment instead of the
 * process's.
 */
#include "composition/data_folder.h"

#include <QDir>

#include <stdexcept>

namespace datafolder {

std::optional<QString> readProcessEnvironment(const char* name)
{
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qEnvironmentVariable(name);
}

QString resolve(const EnvironmentReader& environment, const QString& currentDirectory)
{
    // Both variables are looked up on every call, because value_or takes its argument already
    // evaluated.
    const QString base =
        environment("APPDATA").value_or(environment("LOCALAPPDATA").value_or(currentDirectory));
#ifdef Q_OS_WIN
    return base + QStringLiteral("\\TavrinTillora\\databases");
#else
    return base + QStringLiteral("/TavrinTillora/databases");
#endif
}

void ensureExists(const QString& folder)
{
    // mkpath succeeds when the folder already exists, so calling this before each use is fine.
    if (!QDir().mkpath(folder)) {
        throw std::runtime_error(
            QStringLiteral("Could not create the data folder %1").arg(folder).toStdString());
    }
}

} // namespace datafolder
