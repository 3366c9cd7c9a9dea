#pragma once

// The money figures of one bill. Tax is added on top of the subtotal (prices exclude tax).
struct TaxCalculation {
    double subtotal = 0;
    bool taxEnabled = false;
    double taxPercentage = 0;
    double taxAmount = 0;
    double totalAmount = 0;

    // `subtotal` is the unrounded cart total; `taxPercentage` as configured, limited here to
    // 0..100. Every figure is rounded to two places in double precision, in this order: subtotal,
    // tax on the rounded subtotal, total.
    static TaxCalculation from(bool taxEnabled, double subtotal, double taxPercentage);

    bool operator==(const TaxCalculation&) const = default;
};
