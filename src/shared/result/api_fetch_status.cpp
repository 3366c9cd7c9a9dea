/*
 * Gives each load state as text: the type name and the enumerator joined by a dot.
 */
#include "shared/result/api_fetch_status.h"

QString toString(ApiFetchStatus status)
{
    switch (status) {
    case ApiFetchStatus::idle:
        return QStringLiteral("ApiFetchStatus.idle");
    case ApiFetchStatus::loading:
        return QStringLiteral("ApiFetchStatus.loading");
    case ApiFetchStatus::success:
        return QStringLiteral("ApiFetchStatus.success");
    case ApiFetchStatus::failure:
        return QStringLiteral("ApiFetchStatus.failure");
    case ApiFetchStatus::empty:
        return QStringLiteral("ApiFetchStatus.empty");
    }
    // Reached only for a value outside the five enumerators.
    Q_UNREACHABLE();
    return {};
}
