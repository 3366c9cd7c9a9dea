/*
 * Builds the "Payment" dialog: checkable method buttons in an exclusive QButtonGroup whose ids are
 * PaymentMethod values, over a QStackedWidget holding a cash page, a UPI QR page and an empty
 * page. Checking a method calls _showMethod, which shows its page and resizes the dialog to it.
 * The cash page parses the amount on each edit to show the change or the shortfall. _confirm
 * builds the Payment kept in _payment and closes with confirmedCode, which the caller reads
 * through payment().
 */
#include "features/home/view/payment_dialog.h"

#include "shared/format/money.h"
#include "shared/format/number_text.h"
#include "shared/models/upi_payment.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/dialog_parts.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/qr_code_view.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int qrSide = 240;

// Auto-default is off so no focused button becomes the dialog's default and also answers Enter.
QPushButton* namedButton(const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* plainLabel(const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    // Plain text, so shop-supplied text such as the UPI ID is never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

PaymentDialog::PaymentDialog(const PaymentRequest& request, QWidget* parent)
    : QDialog(parent)
    , _request(request)
{
    const QString title = QStringLiteral("Payment");
    setObjectName(QStringLiteral("paymentDialog"));
    setWindowTitle(title);
    setFixedWidth(440);

    auto* total = plainLabel(QStringLiteral("Total %1").arg(money::screenText(_request.total)),
                             QStringLiteral("paymentTotal"));
    // Screen readers hear the total itself rather than a generic label.
    total->setAccessibleName(total->text());
    FontPalette::apply(total, FontPalette::h20w700(this));

    _pages = new QStackedWidget;
    _cashPage = _buildCashPage();
    _upiPage = _buildUpiPage();
    _nothingToEnter = new QWidget;
    // The empty page stands for Card and Other, which take no input.
    for (QWidget* page : {_cashPage, _upiPage, _nothingToEnter}) {
        _pages->addWidget(page);
    }

    QPushButton* cancel = DialogParts::textButton(QStringLiteral("Cancel"),
                                                  QStringLiteral("paymentCancelButton"), this);
    QPushButton* confirm = DialogParts::actionButton(
        QStringLiteral("Confirm"), QStringLiteral("paymentConfirmButton"), false, this);
    cancel->setAutoDefault(false);
    confirm->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirm, &QPushButton::clicked, this, &PaymentDialog::_confirm);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(DialogParts::title(title, this));
    layout->addWidget(total);
    layout->addWidget(_buildMethods());
    layout->addWidget(_pages);
    layout->addLayout(DialogParts::answerRow(cancel, confirm));
    // Cash starts checked, so this opens on the cash page with the amount field focused.
    _showMethod();
}

QWidget* PaymentDialog::_buildMethods()
{
    _methods = new QButtonGroup(this);
    _methods->setExclusive(true);
    auto* row = new QWidget;
    // The chosen method is filled like any button; the others are outlined so it stands out.
    row->setStyleSheet(
        QStringLiteral("QPushButton:!checked { background: %1; color: %2; border: 1px solid %3;"
                       " padding: 15px 19px; }"
                       "QPushButton:!checked:focus { border: 2px solid %4; padding: 14px 18px; }")
            .arg(AppColors::surface.name(), AppColors::primary.name(), AppColors::outline.name(),
                 AppColors::secondary.name()));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const PaymentMethod method :
         {PaymentMethod::cash, PaymentMethod::upi, PaymentMethod::card, PaymentMethod::other}) {
        // With no UPI ID its button is never made, so the empty UPI page is never shown.
        if (method == PaymentMethod::upi && _request.upiId.isEmpty()) {
            continue;
        }
        const QString label = payment::label(method);
        QPushButton* choice =
            namedButton(label, QStringLiteral("paymentMethod") + payment::label(method));
        choice->setCheckable(true);
        // Cash is always offered, so exactly one button starts checked.
        choice->setChecked(method == PaymentMethod::cash);
        // The id is the method's value, which _method reads back.
        _methods->addButton(choice, static_cast<int>(method));
        layout->addWidget(choice);
    }
    // idToggled fires for the button turned off as well; only the one turned on redraws, so
    // _showMethod runs once per change.
    connect(_methods, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on) {
            _showMethod();
        }
    });
    return row;
}

QWidget* PaymentDialog::_buildCashPage()
{
    const QString receivedLabel = QStringLiteral("Amount received");
    _received = new QLineEdit;
    _received->setObjectName(QStringLiteral("amountReceivedField"));
    _received->setAccessibleName(receivedLabel);
    _received->setPlaceholderText(receivedLabel);
    _received->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(_received, &QLineEdit::textChanged, this, &PaymentDialog::_showChange);
    // Enter in the field confirms, with the same shortfall check as the button.
    connect(_received, &QLineEdit::returnPressed, this, &PaymentDialog::_confirm);

    auto* caption = new QLabel(receivedLabel);
    FontPalette::apply(caption, FontPalette::label14(this));
    caption->setBuddy(_received);

    auto* quick = new QGridLayout;
    quick->setSpacing(8);
    const QList<double> amounts = payment::quickAmounts(_request.total);
    for (qsizetype index = 0; index < amounts.size(); ++index) {
        const double amount = amounts.at(index);
        QPushButton* button =
            namedButton(money::screenText(amount), QStringLiteral("quickAmountButton"));
        connect(button, &QPushButton::clicked, this,
                [this, amount] { _received->setText(money::twoDecimals(amount)); });
        // Three buttons a row: the fifth amount, index 4, goes to row 1, column 1.
        quick->addWidget(button, int(index / 3), int(index % 3));
    }

    _change = plainLabel(QString(), QStringLiteral("paymentChange"));
    FontPalette::apply(_change, FontPalette::h16w600(this));

    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(caption);
    layout->addWidget(_received);
    layout->addLayout(quick);
    layout->addWidget(_change);
    // With the field empty this shows a blank line.
    _showChange();
    return page;
}

QWidget* PaymentDialog::_buildUpiPage()
{
    auto* page = new QWidget;
    if (_request.upiId.isEmpty()) {
        return page;
    }
    // The QR code carries a pay link for the ID, shop name and total.
    auto* code =
        new QrCodeView(upi::payLink(_request.upiId, _request.shopName, _request.total), qrSide);
    code->setObjectName(QStringLiteral("upiQrCode"));
    code->setAccessibleName(QStringLiteral("UPI QR code"));
    auto* id = plainLabel(_request.upiId, QStringLiteral("paymentUpiId"));
    id->setAlignment(Qt::AlignCenter);
    FontPalette::apply(id, FontPalette::body14(this));

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(code, 0, Qt::AlignHCenter);
    layout->addWidget(id);
    return page;
}

PaymentMethod PaymentDialog::_method() const
{
    return static_cast<PaymentMethod>(_methods->checkedId());
}

void PaymentDialog::_showMethod()
{
    switch (_method()) {
    case PaymentMethod::cash:
        _pages->setCurrentWidget(_cashPage);
        _received->setFocus();
        break;
    case PaymentMethod::upi:
        _pages->setCurrentWidget(_upiPage);
        break;
    case PaymentMethod::card:
    case PaymentMethod::other:
        _pages->setCurrentWidget(_nothingToEnter);
        break;
    }
    // A stack's size hint follows its tallest page; fixing the height to the current page lets
    // adjustSize shrink the dialog when, say, Card replaces the QR page.
    _pages->setFixedHeight(_pages->currentWidget()->sizeHint().height());
    adjustSize();
}

void PaymentDialog::_showChange()
{
    // Text that does not parse as a finite number gives no amount.
    const std::optional<double> received = numbertext::parseFinite(_received->text().trimmed());
    const std::optional<Payment> paid =
        received ? Payment::cash(*received, _request.total) : std::nullopt;
    if (paid) {
        _showChangeLine(QStringLiteral("Change %1").arg(money::screenText(*paid->changeGiven)),
                        false);
    } else {
        // An empty or unreadable field shows nothing; a number that yields no payment, being
        // short, shows the shortfall message in the error colour.
        _showChangeLine(received ? payment::shortMessage : QString(), true);
    }
}

void PaymentDialog::_showChangeLine(const QString& text, bool refused)
{
    _change->setText(text);
    _change->setAccessibleName(text);
    _change->setStyleSheet(QStringLiteral("color: %1;")
                               .arg((refused ? AppColors::error : AppColors::darkText).name()));
}

void PaymentDialog::_confirm()
{
    // Methods other than cash need no input and close at once.
    if (_method() != PaymentMethod::cash) {
        _payment = Payment::by(_method());
        done(confirmedCode);
        return;
    }
    const std::optional<double> received = numbertext::parseFinite(_received->text().trimmed());
    // The amount is parsed again rather than trusting the change line.
    _payment = received ? Payment::cash(*received, _request.total) : std::nullopt;
    if (!_payment) {
        // The dialog stays open on a short amount.
        _showChangeLine(payment::shortMessage, true);
        return;
    }
    done(confirmedCode);
}
