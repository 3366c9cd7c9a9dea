/*
 * Writes and removes one desktop entry file below a configuration folder. install creates the
 * autostart folder, escapes each word of the command for the Exec line and writes the whole file
 * through QSaveFile. A failed write therefore leaves any earlier entry untouched. remove deletes
 * the file when present. Every failure is a std::runtime_error whose message begins with the
 * file's native path.
 */
#include "composition/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <stdexcept>

namespace {

// One argument of an Exec line. Desktop entries quote an argument with reserved characters in
// double quotes, escaping " ` $ and \ inside; the line as a whole is then a string value, whose
// own escapes double every backslash; a literal % is written %%.
QString execArgument(const QString& argument)
{
    // These characters force quoting. "/opt/my till/app" contains a space, so it is wrapped in
    // double quotes before the string-level escapes below.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString field = argument;
    if (std::any_of(argument.begin(), argument.end(),
                    [](QChar c) { return reserved.contains(c); })) {
        QString quoted;
        for (const QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
                quoted += u'\\';
            }
            quoted += c;
        }
        field = u'"' + quoted + u'"';
    }
    // These escapes apply to every argument, quoted or not. A backslash is first escaped for
    // quoting and then doubled here, so a\b becomes "a\\\\b" with four backslashes.
    field.replace(u'\\', QStringLiteral("\\\\"));
    field.replace(u'\n', QStringLiteral("\\n"));
    field.replace(u'\t', QStringLiteral("\\t"));
    field.replace(u'\r', QStringLiteral("\\r"));
    field.replace(u'%', QStringLiteral("%%"));
    return field;
}

std::runtime_error failure(const QString& path, const QString& reason)
{
    return std::runtime_error(
        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason).toStdString());
}

} // namespace

// The file name is fixed, so each configuration folder has exactly one entry, which install
// replaces and remove deletes.
AutostartEntry::AutostartEntry(const QString& configFolder)
    : _path(QDir(configFolder).filePath(QStringLiteral("autostart/tillora.desktop")))
{
}

AutostartEntry AutostartEntry::forCurrentUser()
{
    // GenericConfigLocation is the user's writable configuration folder.
    return AutostartEntry(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

void AutostartEntry::install(const QStringList& command) const
{
    const QString folder = QFileInfo(_path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        throw failure(_path, QStringLiteral("the folder %1 cannot be created").arg(folder));
    }
    QSaveFile file(_path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw failure(_path, file.errorString());
    }
    QStringList exec;
    for (const QString& argument : command) {
        exec << execArgument(argument);
    }
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tillora\n"
                                         "Comment=Starts the till at login\n"
                                         "Exec=%1\n"
                                         "Icon=tillora\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(exec.join(u' '));
    // The write's result is not checked here; a failed write makes commit return false.
    file.write(entry.toUtf8());
    // Only commit replaces the target file.
    if (!file.commit()) {
        throw failure(_path, file.errorString());
    }
}

bool AutostartEntry::remove() const
{
    // A missing file returns false instead of throwing.
    if (!QFileInfo::exists(_path)) {
        return false;
    }
    QFile file(_path);
    if (!file.remove()) {
        throw failure(_path, file.errorString());
    }
    return true;
}
