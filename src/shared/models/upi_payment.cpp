#include "shared/models/upi_payment.h"

#include "shared/format/money.h"

#include <QRegularExpression>
#include <QUrl>

namespace upi {

bool isValidId(const QString& id)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9._-]+@[A-Za-z0-9]+")));
    return pattern.match(id).hasMatch();
}

QString payLink(const QString& id, const QString& shopName, double total)
{
    const auto encoded = [](const QString& value, const QByteArray& kept = {}) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value, kept));
    };
    // The @ is left unencoded so the ID reads as name@handle; other reserved characters are
    // percent-encoded.
    QString link = QStringLiteral("upi://pay?pa=") + encoded(id, "@");
    if (const QString name = shopName.trimmed(); !name.isEmpty()) {
        link += QStringLiteral("&pn=") + encoded(name);
    }
    // The amount is rounded before formatting, so 12.5 gives am=12.50.
    return link + QStringLiteral("&am=") + money::twoDecimals(money::round2(total)) +
           QStringLiteral("&cu=INR");
}

} // namespace upi
