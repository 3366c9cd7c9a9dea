/*
 * Builds the payments section of the settings form from a SettingsState: a switch for asking for
 * payment, a UPI ID field and a switch for printing a UPI QR code. The QR switch is enabled only
 * while the trimmed UPI ID is non-empty, and it re-checks on every edit. The getters give the
 * current choices for a save request.
 */
#include "features/settings/view/payment_settings_group.h"

#include "features/settings/bloc/settings_state.h"
#include "features/settings/view/toggle_switch.h"
#include "shared/ui/font_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The title is set as the accessible name, which the constructor later reuses as the text of the
// switch's row label.
ToggleSwitch* namedSwitch(const QString& title, const QString& objectName, bool checked)
{
    auto* toggle = new ToggleSwitch;
    toggle->setObjectName(objectName);
    toggle->setAccessibleName(title);
    toggle->setChecked(checked);
    return toggle;
}

} // namespace

PaymentSettingsGroup::PaymentSettingsGroup(const SettingsState& state, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("paymentSettingsGroup"));
    _askForPayment = namedSwitch(QStringLiteral("Ask for payment before printing"),
                                 QStringLiteral("askForPaymentSwitch"), state.askForPayment);
    _printUpiQr = namedSwitch(QStringLiteral("Print a UPI QR code on bills"),
                              QStringLiteral("printUpiQrSwitch"), state.printUpiQr);
    const QString upiLabel = QStringLiteral("UPI ID");
    _upiId = new QLineEdit(state.upiId);
    _upiId->setObjectName(QStringLiteral("upiIdField"));
    _upiId->setAccessibleName(upiLabel);
    _upiId->setPlaceholderText(QStringLiteral("name@bank"));
    // Every edit of the ID re-checks whether the QR switch is on offer.
    connect(_upiId, &QLineEdit::textChanged, this, &PaymentSettingsGroup::_offerQrSwitch);

    auto* title = new QLabel(QStringLiteral("Payments"));
    FontPalette::apply(title, FontPalette::h16w600(this));
    auto* upiCaption = new QLabel(upiLabel);
    FontPalette::apply(upiCaption, FontPalette::label14(this));
    upiCaption->setBuddy(_upiId);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 8);
    layout->setSpacing(6);
    layout->addWidget(title);
    layout->addWidget(_switchRow(_askForPayment, _askForPayment->accessibleName()));
    layout->addWidget(upiCaption);
    layout->addWidget(_upiId);
    layout->addWidget(_switchRow(_printUpiQr, _printUpiQr->accessibleName()));
    // The connection is made after the field gets its initial text, so this call sets the starting
    // state for the loaded UPI ID.
    _offerQrSwitch();
}

QWidget* PaymentSettingsGroup::_switchRow(ToggleSwitch* toggle, const QString& title)
{
    auto* label = new QLabel(title);
    label->setWordWrap(true);
    FontPalette::apply(label, FontPalette::label14(this));
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(label, 1);
    layout->addWidget(toggle);
    return row;
}

// An ID made only of spaces counts as empty, because upiId() trims.
void PaymentSettingsGroup::_offerQrSwitch() { _printUpiQr->setEnabled(!upiId().isEmpty()); }

bool PaymentSettingsGroup::askForPayment() const { return _askForPayment->isChecked(); }

QString PaymentSettingsGroup::upiId() const { return _upiId->text().trimmed(); }

bool PaymentSettingsGroup::printUpiQr() const
{
    // A checked but disabled switch reads as false, so no QR is requested without a UPI ID; the
    // bloc applies the same rule on save.
    return _printUpiQr->isEnabled() && _printUpiQr->isChecked();
}
