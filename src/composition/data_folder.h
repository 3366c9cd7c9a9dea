#pragma once

#include <QString>

#include <functional>
#include <optional>

// Where the database lives: "APPDATA", else "LOCALAPPDATA", else the current directory, followed
// by the program's folder and "databases". Only an absent variable falls through; a present but
// empty one is used as it is.
namespace datafolder {

// A variable's value, or nothing when it is not set.
using EnvironmentReader = std::function<std::optional<QString>(const char* name)>;

std::optional<QString> readProcessEnvironment(const char* name);

// The path for this platform. Windows keeps the backslash suffix exactly; elsewhere the folders
// are joined with "/", because a backslash there would name one odd folder, not two.
QString resolve(const EnvironmentReader& environment, const QString& currentDirectory);

// Creates the folder and any missing parents. Throws std::runtime_error naming the folder.
void ensureExists(const QString& folder);

} // namespace datafolder
