/*
 * Defines the logging category that all database code writes its messages under.
 */
#include "data/database/database_logging.h"

Q_LOGGING_CATEGORY(lcDatabase, "tillora.db")
