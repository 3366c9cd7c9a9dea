/*
 * Builds the bottom of the cart: a grid with the subtotal and tax rows over a divider, a total
 * row, and a print button whose caption is drawn by child labels. The constructor and
 * _buildPrintButton only build widgets; render sets every text, visibility and enabled state from
 * the Figures it is given, so nothing carries over between calls. The button's click is passed on
 * as printClicked.
 */
#include "features/home/view/cart_footer.h"

#include "features/home/view/counter_text.h"
#include "shared/billing/tax_calculation.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int printGlyphSize = 20;

// The label is created without a parent; it gets one when it is added to a layout.
QLabel* figureLabel(const QString& objectName, const TextStyle& style)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    FontPalette::apply(label, style);
    return label;
}

} // namespace

CartFooter::CartFooter(QWidget* parent)
    : QWidget(parent)
    , _taxRows(new QWidget(this))
    , _taxLabel(figureLabel(QStringLiteral("taxLabel"), FontPalette::label14(this)))
    , _subtotal(figureLabel(QStringLiteral("subtotalValue"), FontPalette::body14(this)))
    , _tax(figureLabel(QStringLiteral("taxValue"), FontPalette::body14(this)))
    , _total(figureLabel(QStringLiteral("totalValue"),
                         {FontPalette::h20w700(this).font, AppColors::primary}))
{
    setObjectName(QStringLiteral("cartFooter"));
    // Right alignment lines the amounts up at the right edge whatever their length.
    for (QLabel* value : {_subtotal, _tax, _total}) {
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    // A 1-pixel frame painted with the divider colour serves as the rule above the total.
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::divider.name()));

    auto* taxLayout = new QGridLayout(_taxRows);
    taxLayout->setContentsMargins(0, 0, 0, 0);
    taxLayout->setVerticalSpacing(6);
    auto* subtotalLabel = new QLabel(QStringLiteral("Subtotal"));
    FontPalette::apply(subtotalLabel, FontPalette::label14(this));
    taxLayout->addWidget(subtotalLabel, 0, 0);
    taxLayout->addWidget(_subtotal, 0, 1);
    taxLayout->addWidget(_taxLabel, 1, 0);
    taxLayout->addWidget(_tax, 1, 1);
    // The divider spans both columns and sits inside _taxRows, so it hides together with the
    // subtotal and tax rows.
    taxLayout->addWidget(divider, 2, 0, 1, 2);

    auto* totalLabel = new QLabel(QStringLiteral("Total"));
    FontPalette::apply(totalLabel, FontPalette::h18w600(this));
    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(totalLabel);
    totalRow->addStretch();
    totalRow->addWidget(_total);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(_taxRows);
    layout->addLayout(totalRow);
    layout->addWidget(_buildPrintButton());
}

QWidget* CartFooter::_buildPrintButton()
{
    // The caption is drawn by child labels so that a spinner can stand where the icon was.
    _print = new QPushButton(this);
    _print->setObjectName(QStringLiteral("printBillButton"));
    _print->setCursor(Qt::PointingHandCursor);
    _print->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The stack holds the printer glyph and the spinner in the same 20-pixel box. Swapping them
    // leaves the caption where it is; the spinner is drawn at 18 pixels inside that box.
    _printIcon = new QStackedWidget(_print);
    _printIcon->setFixedSize(printGlyphSize, printGlyphSize);
    _printGlyph = new QLabel(_printIcon);
    _printGlyph->setPixmap(
        MaterialGlyph::icon(CounterGlyph::printer, AppColors::surface, printGlyphSize)
            .pixmap(printGlyphSize, printGlyphSize));
    _spinner = new BusySpinner(AppColors::surface, printGlyphSize - 2, _printIcon);
    _printIcon->addWidget(_printGlyph);
    _printIcon->addWidget(_spinner);
    _printLabel = figureLabel(QStringLiteral("printBillLabel"), FontPalette::button15(this));

    auto* caption = new QHBoxLayout(_print);
    caption->setContentsMargins(0, 0, 0, 0);
    caption->setSpacing(8);
    caption->addStretch();
    caption->addWidget(_printIcon);
    caption->addWidget(_printLabel);
    caption->addStretch();
    // Clicks on the icon or the label pass through to the button underneath, so they still emit
    // clicked.
    for (QWidget* part : {static_cast<QWidget*>(_printIcon), static_cast<QWidget*>(_printLabel)}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The button has no text of its own, so its size hint ignores the caption. The minimum height
    // adds 32 pixels to the label's height; a 20-pixel label gives 52.
    _print->setMinimumHeight(_printLabel->sizeHint().height() + 32);

    connect(_print, &QPushButton::clicked, this, &CartFooter::printClicked);
    return _print;
}

void CartFooter::render(const Figures& figures)
{
    const TaxCalculation& bill = figures.bill;
    // With tax off, the subtotal, tax and divider all hide and only the total row stays.
    _taxRows->setVisible(bill.taxEnabled);
    _subtotal->setText(CounterText::amount(figures.cartTotal));
    _taxLabel->setText(
        QStringLiteral("Tax (%1%)").arg(numbertext::wholeOrShortest(figures.namedPercentage)));
    _tax->setText(CounterText::amount(bill.taxAmount));
    _total->setText(CounterText::amount(bill.totalAmount));

    // There are four captions: printing and editing gives "Updating...", printing alone gives
    // "Saving...", editing alone gives "Update Order & Print", and neither gives "Print Bill".
    QString caption;
    if (figures.printing) {
        caption = figures.editing ? QStringLiteral("Updating...") : QStringLiteral("Saving...");
    } else {
        caption =
            figures.editing ? QStringLiteral("Update Order & Print") : QStringLiteral("Print Bill");
    }
    _printLabel->setText(caption);
    _print->setAccessibleName(caption);
    // The cast gives both branches of the conditional a common QWidget* type.
    _printIcon->setCurrentWidget(figures.printing ? static_cast<QWidget*>(_spinner) : _printGlyph);
    // The button is disabled for an empty cart and during printing, so a second click while saving
    // cannot start another print.
    _print->setEnabled(!figures.cartEmpty && !figures.printing);
}
