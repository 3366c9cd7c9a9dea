#pragma once

#include <QString>

// Payments by UPI: the shop's ID and the link a customer's app opens to pay a bill.
namespace upi {

inline const QString invalidIdMessage = QStringLiteral("Enter a valid UPI ID");

// "name@handle": letters, digits, ".", "-" and "_" before one "@", letters and digits after.
bool isValidId(const QString& id);

// upi://pay?pa=<id>&pn=<shop name>&am=<total, two decimals>&cu=INR, each value percent-encoded
// as UTF-8. A blank shop name leaves out pn.
QString payLink(const QString& id, const QString& shopName, double total);

} // namespace upi
