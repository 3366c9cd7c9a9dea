#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second program off a data folder in use: the window holds it for its whole life, and
// so does every command that writes the database. A lock left by a program that was killed is
// taken over.
class DataFolderLock {
public:
    // The lock file's name inside the data folder.
    static QString fileName() { return QStringLiteral("tillora.lock"); }

    explicit DataFolderLock(const QString& folder);

    // Takes the lock at once or throws std::runtime_error with the refusal the user reads.
    void acquire();

private:
    QLockFile _lock;
};
