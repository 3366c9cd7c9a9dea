#pragma once

#include "shared/models/cart_item_model.h"

// The tax a bill is computed with: the switch and the rate in percent, as the shop configured
// them or as they were stored with an order, before any limit.
struct TaxSettings {
    bool enabled = false;
    double percentage = 0;

    bool operator==(const TaxSettings&) const = default;
};

// The money figures of one bill. Tax is added on top of the subtotal (prices exclude tax).
struct TaxCalculation {
    double subtotal = 0;
    bool taxEnabled = false;
    double taxPercentage = 0;
    double taxAmount = 0;
    double totalAmount = 0;

    // The one place a bill's figures are computed. The subtotal is the lines' unrounded total;
    // the rate is limited here to 0..100, and 0 when tax is off. Every figure is rounded to two
    // places in double precision, in this order: subtotal, tax on the rounded subtotal, total.
    static TaxCalculation from(const Cart& lines, const TaxSettings& tax);

    bool operator==(const TaxCalculation&) const = default;
};
