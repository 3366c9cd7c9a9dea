#pragma once

#include "shared/time/clock.h"

// What recording a new sale gives back; the bill is printed with exactly these values.
struct RecordedSaleModel {
    qint64 orderNumber = 0;
    Instant createdAt;

    bool operator==(const RecordedSaleModel&) const = default;
};
