#pragma once

// The tax switch and percentage as stored, read together for a bill.
struct TaxSettings {
    bool taxEnabled = false;
    double taxPercentage = 0;

    bool operator==(const TaxSettings&) const = default;
};
