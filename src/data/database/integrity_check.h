#pragma once

#include <QString>

#include <optional>

// A check of the whole database file for damage, run after start-up without delaying it.
namespace integritycheck {

// How long the check's connection and the program's wait for each other's lock before failing.
inline constexpr int lockWaitMs = 5000;

// Runs SQLite's quick check on a read-only connection of its own, so it may run on another
// thread while the program uses its connection. Returns what the check found wrong (or why it
// could not read the file), or nothing when the file is sound.
std::optional<QString> problemsIn(const QString& databasePath);

} // namespace integritycheck
