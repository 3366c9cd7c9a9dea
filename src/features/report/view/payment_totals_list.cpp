/*
 * Shows a vertical list with one row per payment total: the method's label on the left and its
 * amount on the right. Each render rebuilds every row from scratch, but it returns early when the
 * totals equal the ones already shown, so repeated state updates with the same data leave the
 * widgets alone.
 */
#include "features/report/view/payment_totals_list.h"

#include "features/report/view/report_number_text.h"
#include "shared/ui/font_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Plain text format shows labels exactly as given, even if they contain markup characters, and the
// accessible name repeats the visible text.
QLabel* cell(const QString& text, const QString& objectName)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(text);
    return label;
}

} // namespace

PaymentTotalsList::PaymentTotalsList(QWidget* parent)
    : QWidget(parent)
    , _rows(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("paymentTotalsList"));
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(8);
}

void PaymentTotalsList::render(const QList<PaymentTotalModel>& totals)
{
    // This compares with the last list rendered. An unchanged list, including an empty one after
    // an empty one, costs no widget churn.
    if (totals == _shown) {
        return;
    }
    _shown = totals;
    // takeAt(0) returns null once the layout is empty, so this removes every old row and deletes
    // both its widget and its layout item.
    while (QLayoutItem* item = _rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const PaymentTotalModel& total : totals) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("paymentTotalRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        QLabel* method = cell(total.label(), QStringLiteral("paymentMethodName"));
        QLabel* amount =
            cell(reporttext::rupeesWithPaise(total.amount), QStringLiteral("paymentMethodAmount"));
        FontPalette::apply(method, FontPalette::body14(this));
        FontPalette::apply(amount, FontPalette::h16w600(this));
        // Stretch 1 on the name pushes the amount to the right edge of the row.
        layout->addWidget(method, 1);
        layout->addWidget(amount);
        _rows->addWidget(row);
    }
}
