/*
 * Shows either a centred "No sales yet" text or a scrollable column of ranked product rows,
 * switching between them with a stacked widget. render() picks the page on every call but rebuilds
 * the rows only when the product list differs from the last one shown. Each row carries a round
 * rank badge, the product name and order count, and a whole-number amount. Ranks 1 to 3 get filled
 * medal-coloured badges.
 */
#include "features/report/view/top_selling_list.h"

#include "features/report/view/report_number_text.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/elided_text.h"
#include "shared/ui/font_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int badgeSize = 30;

// These three colours are used for ranks 1, 2 and 3.
const QColor gold = QColor::fromRgb(0xF5B700);
const QColor silver = QColor::fromRgb(0x9CA3AF);
const QColor bronze = QColor::fromRgb(0xCD7F32);

} // namespace

TopSellingList::TopSellingList(QWidget* parent)
    : QWidget(parent)
    , _body(new QStackedWidget)
    , _emptyText(new QLabel(QStringLiteral("No sales yet")))
    , _list(new QWidget)
    , _rows(new QVBoxLayout(_list))
{
    setObjectName(QStringLiteral("topSellingList"));
    _emptyText->setObjectName(QStringLiteral("topSellingEmpty"));
    _emptyText->setAlignment(Qt::AlignCenter);
    FontPalette::apply(_emptyText, FontPalette::body14(this));
    _emptyText->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::greyText.name()));

    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(10);
    // This trailing stretch stays as the layout's last item, pushing the rows to the top. render()
    // removes and inserts rows around it.
    _rows->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                         "{ background: transparent; }"));
    scroll->setWidget(_list);

    _body->addWidget(_emptyText);
    _body->addWidget(scroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_body);
}

// Ranks 1, 2 and 3 map to gold, silver and bronze; any other rank, 4 for example, uses the primary
// colour.
QColor TopSellingList::rankColour(int rank)
{
    switch (rank) {
    case 1:
        return gold;
    case 2:
        return silver;
    case 3:
        return bronze;
    default:
        return AppColors::primary;
    }
}

void TopSellingList::render(const QList<TopSellingProductModel>& products)
{
    // The page is chosen before the equality check, so the right page shows even when the list is
    // unchanged. Index 0 is the empty text and index 1 is the scroll area, in the order they were
    // added.
    _body->setCurrentIndex(products.isEmpty() ? 0 : 1);
    if (products == _shown) {
        return;
    }
    _shown = products;
    // Stopping at one remaining item keeps the trailing stretch, and takeAt(0) always removes the
    // oldest row first.
    while (_rows->count() > 1) {
        delete _rows->takeAt(0)->widget();
    }
    for (int i = 0; i < products.size(); ++i) {
        // Inserting at index i places each row above the stretch in list order. The rank is the
        // position plus one, so the first product is rank 1.
        _rows->insertWidget(i, _buildRow(i + 1, products.at(i)));
    }
}

QWidget* TopSellingList::_buildRow(int rank, const TopSellingProductModel& product)
{
    // Medal badges are filled with the rank colour and carry surface-coloured text. Other ranks
    // get a tinted background with text in the rank colour.
    const bool medal = rank <= 3;
    const QColor colour = rankColour(rank);
    auto* badge = new QLabel(QString::number(rank));
    badge->setObjectName(QStringLiteral("topSellerRank"));
    badge->setFixedSize(badgeSize, badgeSize);
    badge->setAlignment(Qt::AlignCenter);
    QFont badgeFont = FontPalette::label12(this).font;
    badgeFont.setWeight(QFont::Bold);
    badge->setFont(badgeFont);
    badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px;")
                             .arg(medal ? colour.name() : AppColors::cssRgba(colour, 10),
                                  medal ? AppColors::surface.name() : colour.name())
                             .arg(badgeSize / 2));

    auto* name = new ElidedLabel(1);
    name->setObjectName(QStringLiteral("topSellerName"));
    FontPalette::apply(name, FontPalette::h16w600(this));
    name->setFullText(product.name);
    auto* orders = new QLabel(QString::number(product.orders) + QStringLiteral(" orders"));
    orders->setObjectName(QStringLiteral("topSellerOrders"));
    FontPalette::apply(orders, FontPalette::body12(this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(name);
    texts->addWidget(orders);

    // The amount is rounded to a whole number and shown without a currency sign, for example
    // 1249.6 becomes "1250".
    auto* amount = new QLabel(reporttext::wholeAmount(product.amount));
    amount->setObjectName(QStringLiteral("topSellerAmount"));
    FontPalette::apply(amount, FontPalette::h16w600(this));

    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("topSellerRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(12);
    layout->addWidget(badge, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    layout->addWidget(amount, 0, Qt::AlignVCenter);
    return row;
}
