#pragma once

#include <QLoggingCategory>

// Diagnostics of the presentation kit (snack bars without a window, fonts missing, dialogs).
Q_DECLARE_LOGGING_CATEGORY(lcUi)
