/*
 * Draws the lines and bill summary of the order opened in the history, together with its Print
 * Duplicate Bill and Edit Order buttons. render finds the open order in the state and rebuilds the
 * summary only when that order changed, and the line rows only when the lines changed. It then
 * shows either a spinner or the content, depending on the items status. The last order and lines
 * drawn are kept, so a button click emits them directly; with no open order the buttons emit
 * nothing.
 */
#include "features/history/view/order_items_section.h"

#include "features/history/bloc/history_state.h"
#include "features/history/view/history_glyphs.h"
#include "shared/format/money.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/elided_text.h"
#include "shared/ui/font_palette.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/spinner_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Used for the left, right and bottom margins; the top margin is zero.
constexpr int sidePadding = 16;

QLabel* styledLabel(const QString& text, const TextStyle& style, const QString& objectName)
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    FontPalette::apply(label, style);
    return label;
}

// Removes and deletes everything in `layout`.
void clear(QVBoxLayout* layout)
{
    // Only one level of nesting is emptied. A sub-layout's widgets are deleted, and the sub-layout
    // itself goes with delete item, because takeAt returns the layout as its own item. Stretches
    // have no widget, and deleting a null pointer does nothing.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* child = inner->takeAt(0)) {
                delete child->widget();
                delete child;
            }
        }
        // For a line row this deletes the row widget, and its labels and layout go with it.
        delete item->widget();
        delete item;
    }
}

// Quantity 2 gives "2" in the badge and the unit price in screen money followed by " x 2" under
// the name. The amount at the right is the stored lineTotal, not a product the code computes.
QWidget* lineRow(const OrderItemModel& item, const QWidget* context)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("orderItemRow"));

    auto* qty = styledLabel(QString::number(item.qty), FontPalette::label12(context),
                            QStringLiteral("orderItemQty"));
    qty->setAlignment(Qt::AlignCenter);
    qty->setMinimumSize(32, 32);
    qty->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px;"
                       " font-weight: 700; padding: 0 6px; }")
            .arg(AppColors::cssRgba(AppColors::primary, 10), AppColors::primary.name()));

    auto* name = new ElidedLabel(1);
    name->setObjectName(QStringLiteral("orderItemName"));
    QFont nameFont = FontPalette::body14(context).font;
    nameFont.setWeight(QFont::DemiBold);
    name->setFont(nameFont);
    name->setFullText(item.productNameSnapshot);
    auto* detail = styledLabel(money::screenText(item.unitPrice) + QStringLiteral(" x ") +
                                   QString::number(item.qty),
                               FontPalette::body12(context), QStringLiteral("orderItemDetail"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(detail);

    TextStyle totalStyle = FontPalette::body14(context);
    totalStyle.font.setWeight(QFont::DemiBold);
    auto* total = styledLabel(money::screenText(item.lineTotal), totalStyle,
                              QStringLiteral("orderItemTotal"));

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(12);
    layout->addWidget(qty, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    layout->addWidget(total, 0, Qt::AlignVCenter);
    return row;
}

// One line of the summary: the label at the left, the amount at the right.
QHBoxLayout* summaryLine(const QString& label, double amount, bool emphasised, const QString& name,
                         const QWidget* context)
{
    // Emphasised lines use the heading style on both sides and the primary colour for the amount.
    // Object names grow from name: summaryTotal gives summaryTotalLabel and summaryTotalValue.
    const TextStyle labelStyle =
        emphasised ? FontPalette::h16w600(context) : FontPalette::label14(context);
    TextStyle valueStyle =
        emphasised ? FontPalette::h16w600(context) : FontPalette::body14(context);
    if (emphasised) {
        valueStyle.color = AppColors::primary;
    }
    auto* line = new QHBoxLayout;
    line->addWidget(styledLabel(label, labelStyle, name + QStringLiteral("Label")));
    line->addStretch();
    line->addWidget(
        styledLabel(money::screenText(amount), valueStyle, name + QStringLiteral("Value")));
    return line;
}

} // namespace

OrderItemsSection::OrderItemsSection(QWidget* parent)
    : QWidget(parent)
{
    _loading = _buildLoading();
    _content = _buildContent();
    setObjectName(QStringLiteral("orderItemsSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(sidePadding, 0, sidePadding, sidePadding);
    layout->setSpacing(0);
    // Both children stay in the layout, and render shows exactly one of them.
    layout->addWidget(_loading);
    layout->addWidget(_content);
}

QWidget* OrderItemsSection::_buildLoading()
{
    QWidget* view = BusySpinner::centredView(QStringLiteral("orderItemsLoading"), 24);
    // Replaces the spinner view's own margins with 12 above and 12 below.
    view->layout()->setContentsMargins(0, 12, 0, 12);
    return view;
}

QWidget* OrderItemsSection::_buildContent()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("orderItemsContent"));

    auto* divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::divider.name()));

    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("orderItemLines"));
    // _lines and _summary are kept so that render can empty and refill them without rebuilding the
    // rest of the section.
    _lines = new QVBoxLayout(lines);
    _lines->setContentsMargins(0, 0, 0, 0);
    _lines->setSpacing(4);

    auto* summary = new QFrame;
    summary->setObjectName(QStringLiteral("orderSummary"));
    // The id selector keeps the background and border on this frame and off the labels placed
    // inside it.
    summary->setStyleSheet(QStringLiteral("#orderSummary { background: %1; border: 1px solid %2;"
                                          " border-radius: 12px; }")
                               .arg(AppColors::pageBackground.name(), AppColors::outline.name()));
    _summary = new QVBoxLayout(summary);
    _summary->setContentsMargins(14, 10, 14, 10);
    _summary->setSpacing(6);

    _print = new SpinnerButton(QStringLiteral("Print Duplicate Bill"), HistoryGlyph::print,
                               AppColors::surface, QStringLiteral("printDuplicateButton"));
    _edit = new SpinnerButton(QStringLiteral("Edit Order"), MaterialGlyph::pencil,
                              AppColors::primary, QStringLiteral("editOrderButton"));
    _edit->useOutlinedStyle(AppColors::primary);
    for (SpinnerButton* button : {_print, _edit}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    connect(_print, &QPushButton::clicked, this, [this] {
        // With no open order the click does nothing; otherwise the stored order is emitted.
        if (_order) {
            emit printClicked(*_order);
        }
    });
    connect(_edit, &QPushButton::clicked, this, [this] {
        if (_order) {
            emit editClicked(*_order, _items);
        }
    });

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(divider);
    layout->addWidget(styledLabel(QStringLiteral("Order Items"), FontPalette::h16w600(this),
                                  QStringLiteral("orderItemsTitle")));
    layout->addWidget(lines);
    layout->addWidget(summary);
    layout->addWidget(_print);
    layout->addWidget(_edit);
    return content;
}

void OrderItemsSection::render(const HistoryState& state)
{
    const auto open = std::find_if(
        state.orders.begin(), state.orders.end(),
        [&state](const OrderHistoryModel& order) { return order.id == state.expandedOrderId; });
    if (open == state.orders.end()) {
        _order.reset();
        // Nothing is redrawn here: the widgets keep the last order's content, and only _order is
        // emptied so the buttons stop emitting. _items stays as it was.
        return;
    }
    // A change to the print flag alone leaves the summary widgets in place, while an order with
    // the same id but new totals compares unequal and is rebuilt.
    if (_order != *open) {
        _showSummary(*open);
    }
    _order = *open;
    if (_items != state.orderItems) {
        _showLines(state.orderItems);
    }
    _items = state.orderItems;

    // While the lines load, the whole content, buttons included, is hidden behind the spinner.
    const bool loading = state.itemsStatus == ApiFetchStatus::loading;
    _loading->setVisible(loading);
    _content->setVisible(!loading);
    _print->render(state.isPrinting, !state.isPrinting);
    // Print gets the printing flag and its negation. Edit never gets the first flag, and gets the
    // second only when the lines loaded successfully.
    _edit->render(false, state.itemsStatus == ApiFetchStatus::success);
}

void OrderItemsSection::_showLines(const QList<OrderItemModel>& items)
{
    clear(_lines);
    for (const OrderItemModel& item : items) {
        _lines->addWidget(lineRow(item, this));
    }
}

// A subtotal of 100 with tax enabled, tax 18 and total 118 gives Subtotal, Tax and Total lines.
// With tax disabled, only Subtotal and Total appear, and with taxDetailsKnown false, only TOTAL
// AMOUNT.
void OrderItemsSection::_showSummary(const OrderHistoryModel& order)
{
    clear(_summary);
    // Orders carried over from before tax was stored know only their total.
    if (!order.taxDetailsKnown) {
        _summary->addLayout(summaryLine(QStringLiteral("TOTAL AMOUNT"), order.bill.totalAmount,
                                        true, QStringLiteral("summaryTotal"), this));
        return;
    }
    _summary->addLayout(summaryLine(QStringLiteral("Subtotal"), order.bill.subtotal, false,
                                    QStringLiteral("summarySubtotal"), this));
    if (order.bill.taxEnabled) {
        _summary->addLayout(summaryLine(
            QStringLiteral("Tax (%1%)").arg(money::twoDecimals(order.bill.taxPercentage)),
            order.bill.taxAmount, false, QStringLiteral("summaryTax"), this));
    }
    _summary->addLayout(summaryLine(QStringLiteral("Total"), order.bill.totalAmount, true,
                                    QStringLiteral("summaryTotal"), this));
}
