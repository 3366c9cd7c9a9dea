/*
 * Sets the process-wide default locale that every later default-constructed QLocale takes.
 */
#include "composition/app_locale.h"

#include <QLocale>

void installAppLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
