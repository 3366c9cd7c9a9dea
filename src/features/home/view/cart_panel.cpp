/*
 * Assembles the cart card: a header, a stacked body that shows either the empty-cart notice or a
 * scrolling list of line tiles, and a CartFooter. render is the single entry point. It sets the
 * header's badge and buttons, grows or shrinks the pool of tiles to the cart's size, refills each
 * tile, picks the body's page and hands the totals to the footer. Each tile's signals are
 * re-emitted with its slot's fixed position, so index i always means cart item i as of the last
 * render. The footer's print click is passed on unchanged.
 */
#include "features/home/view/cart_panel.h"

#include "features/home/bloc/pos_state.h"
#include "features/home/view/cart_line_tile.h"
#include "features/home/view/counter_text.h"
#include "shared/ui/swipe_to_remove.h"
#include "shared/ui/dialog_parts.h"
#include "shared/ui/material_glyph.h"
#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int headerGlyphSize = 22;
constexpr int emptyCircleSize = 80;

QLabel* glyphLabel(char32_t glyph, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(MaterialGlyph::icon(glyph, color, size).pixmap(size, size));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

CartPanel::CartPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("cartPanel"));
    setProperty("card", true);
    // Every part is made inside the widget that holds it: moved in afterwards, it would be
    // styled again with all it holds.
    _body = new QStackedWidget(this);
    _emptyNotice = _buildEmptyNotice();
    _lineList = _buildLineList();
    _body->addWidget(_emptyNotice);
    _body->addWidget(_lineList);
    _footer = new CartFooter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(_buildHeader());
    // A stretch of 1 gives the body all leftover height; the header and footer keep their natural
    // heights.
    layout->addWidget(_body, 1);
    layout->addWidget(_footer);

    connect(_footer, &CartFooter::printClicked, this, &CartPanel::printClicked);
}

QWidget* CartPanel::_buildHeader()
{
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("cartHeader"));
    QLabel* glyph = glyphLabel(CounterGlyph::cart, AppColors::primary, headerGlyphSize, header);
    auto* title = new QLabel(QStringLiteral("Cart"), header);
    FontPalette::apply(title, FontPalette::h18w600(this));

    // render hides this badge whenever the piece count is zero.
    _pieces = new QLabel(header);
    _pieces->setObjectName(QStringLiteral("cartPieces"));
    FontPalette::apply(_pieces, {FontPalette::label12(this).font, AppColors::primary});
    _pieces->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px; padding: 3px 8px;")
                               .arg(AppColors::cssRgba(AppColors::primary, 10)));

    const QString cancelText = QStringLiteral("Cancel editing");
    _cancelEditing = new QToolButton(header);
    _cancelEditing->setObjectName(QStringLiteral("cancelEditingButton"));
    _cancelEditing->setToolTip(cancelText);
    _cancelEditing->setAccessibleName(cancelText);
    _cancelEditing->setCursor(Qt::PointingHandCursor);
    _cancelEditing->setIcon(MaterialGlyph::icon(CounterGlyph::close, AppColors::greyText, 20));
    _cancelEditing->setIconSize(QSize(20, 20));
    _cancelEditing->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border: none;"
                       " border-radius: 8px; padding: 4px; }"
                       "QToolButton:hover { background: %1; }")
            .arg(AppColors::cssRgba(AppColors::greyText, 12)));
    connect(_cancelEditing, &QToolButton::clicked, this, &CartPanel::cancelEditingClicked);

    _clear =
        DialogParts::textButton(QStringLiteral("Clear"), QStringLiteral("clearCartButton"), header);
    // The padding rule goes after the style the helper set, so it overrides only the padding and
    // keeps the rest.
    _clear->setStyleSheet(_clear->styleSheet() +
                          QStringLiteral("QPushButton { padding: 6px 10px; }"));
    connect(_clear, &QPushButton::clicked, this, &CartPanel::clearClicked);

    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(glyph);
    layout->addWidget(title);
    layout->addWidget(_pieces);
    layout->addStretch();
    layout->addWidget(_cancelEditing);
    layout->addWidget(_clear);
    return header;
}

QWidget* CartPanel::_buildEmptyNotice()
{
    auto* notice = new QWidget(_body);
    notice->setObjectName(QStringLiteral("emptyCartNotice"));
    QLabel* circle = glyphLabel(CounterGlyph::cart, AppColors::primary, 36, notice);
    circle->setFixedSize(emptyCircleSize, emptyCircleSize);
    circle->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                              .arg(AppColors::cssRgba(AppColors::primary, 8))
                              .arg(emptyCircleSize / 2));
    auto* title = new QLabel(QStringLiteral("Cart is empty"), notice);
    FontPalette::apply(title, FontPalette::h16w600(this));
    auto* hint = new QLabel(QStringLiteral("Tap a product to add"), notice);
    FontPalette::apply(hint, FontPalette::body12(this));

    auto* layout = new QVBoxLayout(notice);
    layout->setSpacing(8);
    layout->addStretch();
    layout->addWidget(circle, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(hint, 0, Qt::AlignHCenter);
    layout->addStretch();
    return notice;
}

QWidget* CartPanel::_buildLineList()
{
    // The list widget starts without a parent; setWidget below hands it to the scroll area.
    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("cartLines"));
    _linesLayout = new QVBoxLayout(lines);
    _linesLayout->setContentsMargins(0, 0, 0, 0);
    _linesLayout->setSpacing(8);
    // This stretch stays last. Tiles are inserted before it at their own positions, so the lines
    // pack at the top.
    _linesLayout->addStretch();

    auto* scroll = new QScrollArea(_body);
    scroll->setObjectName(QStringLiteral("cartLineScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The list is resized to the viewport's width, and with sideways scrolling off, long names
    // elide instead of scrolling.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(lines);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QWidget#cartLines { background: transparent; }"));
    return scroll;
}

void CartPanel::render(const PosState& state, const TaxSettings& tax)
{
    const bool empty = state.cartItems.isEmpty();
    const qint64 pieces = state.totalItems();
    _pieces->setVisible(pieces > 0);
    _pieces->setText(QStringLiteral("%1 pcs").arg(pieces));
    _cancelEditing->setVisible(state.isEditing());
    _clear->setVisible(!empty);

    // The pool must first match the cart's size, because the loop below reads _lines.at(index) for
    // every cart item.
    _showLineCount(state.cartItems.size());
    for (qsizetype index = 0; index < state.cartItems.size(); ++index) {
        _lines.at(index).tile->setLine(state.cartItems.at(index));
    }
    _body->setCurrentWidget(empty ? _emptyNotice : _lineList);

    // The bill is worked out from the items and the tax settings. The footer is also given the raw
    // configured percentage to name in its tax row.
    _footer->render({.bill = TaxCalculation::from(state.cartItems, tax),
                     .cartTotal = state.totalAmount(),
                     .namedPercentage = tax.percentage,
                     .editing = state.isEditing(),
                     .printing = state.isPrinting,
                     .cartEmpty = empty});
}

void CartPanel::_showLineCount(qsizetype count)
{
    // Tiles are kept and refilled: the one whose button was just clicked may be the one that
    // goes, so tiles are let go of only once control is back in the event loop.
    while (_lines.size() > count) {
        // Tiles leave only from the end, so the remaining slots keep their positions and
        // connections. Hiding it at once stops the tile from showing until deletion.
        SwipeToRemove* swipe = _lines.takeLast().swipe;
        swipe->hide();
        swipe->deleteLater();
    }
    while (_lines.size() < count) {
        // Each slot's handlers capture its position once. Because slots are only added or removed
        // at the end, slot i always shows cart item i: when a cart goes from 3 items to 2, slot 2
        // goes and slots 0 and 1 still emit 0 and 1.
        const int index = static_cast<int>(_lines.size());
        auto* tile = new CartLineTile;
        auto* swipe = new SwipeToRemove(tile, {.cornerRadius = 14, .binGlyph = CounterGlyph::deleteOutline});
        connect(tile, &CartLineTile::incrementClicked, this,
                [this, index] { emit incrementClicked(index); });
        connect(tile, &CartLineTile::decrementClicked, this,
                [this, index] { emit decrementClicked(index); });
        connect(tile, &CartLineTile::removeClicked, this,
                [this, index] { emit removeClicked(index); });
        // Swiping a line away emits the same removeClicked as its delete button.
        connect(swipe, &SwipeToRemove::removeRequested, this,
                [this, index] { emit removeClicked(index); });
        // Inserting at the slot's position keeps every tile ahead of the trailing stretch.
        _linesLayout->insertWidget(index, swipe);
        // At once, not when the layout would get round to it: the line is there with this state.
        swipe->show();
        _lines.append({swipe, tile});
    }
}
