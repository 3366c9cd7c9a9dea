#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class PaymentMethod { cash, upi, card, other };

// How a bill was paid, as the counter records it with the order. Money is rounded to two places
// like the bill's own figures.
struct Payment {
    PaymentMethod method = PaymentMethod::cash;
    // Cash only: what the customer handed over and the change given back.
    std::optional<double> amountReceived;
    std::optional<double> changeGiven;

    // Cash of `received` for a bill of `total`; none when it is less than the total.
    static std::optional<Payment> cash(double received, double total);
    // A payment by any other method, which carries no amounts.
    static Payment by(PaymentMethod method);

    // The same payment for a bill of `total`: cash gives its change anew and is none when short.
    std::optional<Payment> settledFor(double total) const;

    bool operator==(const Payment&) const = default;
};

namespace payment {

inline const QString shortMessage = QStringLiteral("Amount received is less than the total");

// "cash", "upi", "card", "other": the stored texts of sale_orders.payment_method.
QString storedText(PaymentMethod method);
// None for any other text.
std::optional<PaymentMethod> fromStoredText(const QString& text);
// "Cash", "UPI", "Card", "Other".
QString label(PaymentMethod method);

// What a cashier is offered to tap for a cash bill: the exact total, then the next round sums of
// 10, 50, 100, 500 and 2000 above it, smallest first, each once.
QList<double> quickAmounts(double total);

} // namespace payment
