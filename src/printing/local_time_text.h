#pragma once

#include "shared/time/clock.h"

#include <QString>

// An instant's local date and time in a strftime format ("%d/%m/%Y %H:%M"), following TZ.
QString localTimeText(Instant instant, const char* format);
