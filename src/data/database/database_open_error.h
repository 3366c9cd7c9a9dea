#pragma once

#include <QString>

#include <stdexcept>

// What stopped the open, in the terms a shop owner can act on.
enum class DatabaseProblem {
    diskFull,
    diskError,
    damaged,
    newerVersion,
    hiddenData,
    cannotOpen,
    cannotWrite,
    busy,
    other,
};

// Opening the database failed. what() names the file, the stage that failed and SQLite's own
// text, for support; the other fields say what the shop owner can do about it.
class DatabaseOpenError : public std::runtime_error {
public:
    explicit DatabaseOpenError(const QString& message,
                               DatabaseProblem problem = DatabaseProblem::other,
                               int fileVersion = 0, QString copyPath = {});

    // The problem that an SQLite result code stands for.
    static DatabaseProblem problemOfSqliteCode(int code);

    DatabaseProblem problem() const { return _problem; }
    // The schema version the file was written with, for a newer version's file.
    int fileVersion() const { return _fileVersion; }
    // The copy of the file as it was before this open changed it, or empty when none was needed.
    const QString& copyPath() const { return _copyPath; }

    // One or two sentences in plain words: what is wrong, and what to do about it.
    QString explanation() const;

private:
    DatabaseProblem _problem;
    int _fileVersion;
    QString _copyPath;
};
