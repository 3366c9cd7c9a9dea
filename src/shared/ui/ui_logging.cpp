/*
 * Defines the lcUi logging category under the name tillora.ui.
 */
#include "shared/ui/ui_logging.h"

Q_LOGGING_CATEGORY(lcUi, "tillora.ui")
