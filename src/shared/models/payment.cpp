/*
 * Builds payments and the text forms of their methods from one table indexed by the enum's value.
 * Cash is compared and stored in whole paise.
 */
#include "shared/models/payment.h"

#include "shared/format/money.h"

#include <QtGlobal>

#include <array>
#include <cmath>

namespace {

// Rounds to two places first, then to the nearest integer, so a product such as 6548.999... still
// becomes 6549.
qint64 cents(double amount) { return std::llround(money::round2(amount) * 100.0); }

struct MethodText {
    PaymentMethod method;
    const char* stored;
    const char* label;
};

// Rows follow the declaration order of PaymentMethod, since textsOf indexes by the enum's
// underlying value.
constexpr std::array<MethodText, 4> methodTexts{{
    {PaymentMethod::cash, "cash", "Cash"},
    {PaymentMethod::upi, "upi", "UPI"},
    {PaymentMethod::card, "card", "Card"},
    {PaymentMethod::other, "other", "Other"},
}};

const MethodText& textsOf(PaymentMethod method)
{
    return methodTexts.at(static_cast<std::size_t>(method));
}

} // namespace

std::optional<Payment> Payment::cash(double received, double total)
{
    // Compared in whole paise, so 65.49 received for 65.49 is never short by a rounding error.
    const qint64 receivedCents = cents(received);
    const qint64 totalCents = cents(total);
    if (receivedCents < totalCents) {
        return std::nullopt;
    }
    return Payment{.method = PaymentMethod::cash,
                   .amountReceived = receivedCents / 100.0,
                   .changeGiven = (receivedCents - totalCents) / 100.0};
}

Payment Payment::by(PaymentMethod method) { return Payment{.method = method}; }

std::optional<Payment> Payment::settledFor(double total) const
{
    if (method != PaymentMethod::cash) {
        return by(method);
    }
    // A cash payment without a recorded amount counts as 0 received, so it is short for any
    // positive total.
    return cash(amountReceived.value_or(0), total);
}

namespace payment {

QString storedText(PaymentMethod method) { return QString::fromLatin1(textsOf(method).stored); }

std::optional<PaymentMethod> fromStoredText(const QString& text)
{
    for (const MethodText& candidate : methodTexts) {
        if (text == QLatin1String(candidate.stored)) {
            return candidate.method;
        }
    }
    return std::nullopt;
}

QString label(PaymentMethod method) { return QString::fromLatin1(textsOf(method).label); }

QList<double> quickAmounts(double total)
{
    const qint64 totalCents = cents(total);
    QList<double> amounts{totalCents / 100.0};
    for (const qint64 step : {10, 50, 100, 500, 2000}) {
        const qint64 stepCents = step * 100;
        // Integer division gives the next multiple strictly above: 6549 paise with step 10 gives
        // 7000, so 70.00, and a total of exactly 70.00 gives 80.00.
        const double next = (totalCents / stepCents + 1) * stepCents / 100.0;
        // For 65.49 the 50 and 100 steps both give 100.00, which is kept once.
        if (!amounts.contains(next)) {
            amounts.append(next);
        }
    }
    return amounts;
}

} // namespace payment
