#pragma once

#include <QString>

#include <optional>

// Where a location leads given whether first-run setup is done; nothing means "stay".
// Before setup everything leads to "/setup"; after it, "/" and "/setup" lead to "/home".
std::optional<QString> resolveAppRedirect(bool setupCompleted, const QString& location);
