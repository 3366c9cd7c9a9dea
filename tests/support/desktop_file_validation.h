#pragma once

#include <QProcess>
#include <QString>

#include <optional>

// What desktop-file-validate finds wrong with a desktop entry, or nothing when it accepts it.
inline std::optional<QString> desktopFileErrors(const QString& path)
{
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"), {path});
    if (!validate.waitForFinished(10000) || validate.exitStatus() != QProcess::NormalExit) {
        return QStringLiteral("desktop-file-validate did not run: ") + validate.errorString();
    }
    if (validate.exitCode() != 0) {
        return QString::fromUtf8(validate.readAllStandardOutput() +
                                 validate.readAllStandardError());
    }
    return std::nullopt;
}
