/*
 * Reads a stored switch value as on only for "true", ignoring case.
 */
#include "shared/billing/tax_switch.h"

namespace taxswitch {

bool isOn(const QString& storedValue)
{
    return storedValue.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

} // namespace taxswitch
