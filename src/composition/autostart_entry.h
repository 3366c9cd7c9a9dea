#pragma once

#include <QString>
#include <QStringList>

// The desktop entry that starts Tillora when the user logs in: autostart/tillora.desktop in the
// user's configuration folder ($XDG_CONFIG_HOME, else
// ~/.config), where desktop sessions look for programs to start.
class AutostartEntry {
public:
    explicit AutostartEntry(const QString& configFolder);
    // The entry of the user running the program.
    static AutostartEntry forCurrentUser();

    const QString& path() const { return _path; }

    // Writes the entry so that it runs `command` (the program, then its arguments), replacing
    // an earlier one. Throws std::runtime_error naming the file.
    void install(const QStringList& command) const;
    // Removes the entry; false when there was none. Throws std::runtime_error naming the file.
    bool remove() const;

private:
    QString _path;
};
