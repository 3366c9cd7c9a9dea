/*
 * Shows the products that share a barcode as one button each, with the name and price, plus a
 * Cancel button. Clicking the product at index i closes the dialog with done(firstChoiceCode + i),
 * so the caller subtracts firstChoiceCode from the exec() result to get the index back. Cancel
 * closes with Rejected.
 */
#include "features/home/view/barcode_choice_dialog.h"

#include "features/home/view/counter_text.h"
#include "shared/ui/dialog_parts.h"
#include "shared/ui/font_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

BarcodeChoiceDialog::BarcodeChoiceDialog(const QString& barcode, const QList<ProductPtr>& products,
                                         QWidget* parent)
    : QDialog(parent)
{
    const QString title = QStringLiteral("Choose a product");
    setObjectName(QStringLiteral("barcodeChoiceDialog"));
    setWindowTitle(title);
    setFixedWidth(420);

    auto* message =
        new QLabel(QStringLiteral("Several products have the barcode %1.").arg(barcode), this);
    message->setObjectName(QStringLiteral("barcodeChoiceMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    FontPalette::apply(message, FontPalette::body14(this));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    layout->addWidget(DialogParts::title(title, this));
    layout->addWidget(message);
    // With firstChoiceCode at 2, the third product (index 2) closes with 4. Choice codes therefore
    // never equal Rejected (0) or Accepted (1).
    for (int index = 0; index < products.size(); ++index) {
        // Each entry is dereferenced, so the list must not hold a null pointer.
        const ProductModel& product = *products.at(index);
        const QString text =
            QStringLiteral("%1 · %2").arg(product.name, CounterText::price(product.price));
        // "&" in a button's text marks a shortcut letter; a product's name is shown as written.
        QPushButton* choice =
            DialogParts::actionButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")),
                                      QStringLiteral("barcodeChoiceButton"), false, this);
        // Screen readers get the text as written, without the doubled ampersands added for the
        // button caption.
        choice->setAccessibleName(text);
        // With auto-default off, a focused product button does not become the dialog's default, so
        // pressing Enter does not pick a product.
        choice->setAutoDefault(false);
        connect(choice, &QPushButton::clicked, this,
                [this, index] { done(firstChoiceCode + index); });
        layout->addWidget(choice);
    }
    QPushButton* cancel = DialogParts::textButton(
        QStringLiteral("Cancel"), QStringLiteral("barcodeChoiceCancelButton"), this);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* answers = new QHBoxLayout;
    answers->addStretch();
    answers->addWidget(cancel);
    layout->addLayout(answers);
}
