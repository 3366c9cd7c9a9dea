/*
 * Checks that ProductCardDelegate draws its card outline in the colour the item's state calls for,
 * and at the card rectangle that fits the given cell size. drawnCard paints one product into a
 * white image. leftEdge reads the pixel on the card's left edge, half way down. The same delegate
 * paints every case, so each frame must follow the state and size it is given now, not those of an
 * earlier frame.
 */
#include "features/home/view/product_card_delegate.h"
#include "features/home/view/product_grid_model.h"
#include "shared/models/product_model.h"
#include "shared/ui/app_colors.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

// One card drawn in a cell at the top left of a white image.
QImage drawnCard(ProductCardDelegate& delegate, QSize cell, QStyle::State state)
{
    ProductGridModel model;
    auto product = std::make_shared<ProductModel>();
    product->id = QStringLiteral("p1");
    product->name = QStringLiteral("Masala Tea");
    product->price = 20;
    product->stock = 9;
    model.setProducts({product});

    // The image is 20 pixels larger than the cell each way, so pixels just past the card's right
    // edge still lie inside it and keep the white fill.
    QImage image(cell + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), cell);
    option.state = state;
    // Set on every draw, since the wider case below changes the cell size on this same delegate.
    delegate.setCellSize(cell);
    delegate.paint(&painter, option, model.index(0));
    return image;
}

// The colour of the card's left edge, half way down.
QColor leftEdge(const QImage& image, QSize cell)
{
    const QRectF card = ProductCardDelegate::cardRect(QRect(QPoint(0, 0), cell));
    return image.pixelColor(static_cast<int>(card.left()), cell.height() / 2);
}

} // namespace

TEST(ProductCardDelegateTest, OutlineFollowsTheCardsStateAndSizeWhileFramesAreReused)
{
    ProductCardDelegate delegate;
    const QSize cell(240, 200);
    const struct {
        QStyle::State state;
        QColor outline;
    } cases[] = {{QStyle::State_None, AppColors::outline},
                 {QStyle::State_MouseOver, AppColors::primary},
                 {QStyle::State_HasFocus, AppColors::primary},
                 {QStyle::State_None, AppColors::outline}};
    // The last case repeats State_None after hover and focus, so the outline must fall back to the
    // plain colour.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(leftEdge(drawnCard(delegate, cell, c.state), cell), c.outline);
    }

    // A wider cell: the outline moves with the card's right edge.
    const QSize wider(300, 200);
    const QImage drawn = drawnCard(delegate, wider, QStyle::State_None);
    const QRectF card = ProductCardDelegate::cardRect(QRect(QPoint(0, 0), wider));
    // One pixel inside the card's right edge must be outline; two pixels past it must still be the
    // white background.
    EXPECT_EQ(drawn.pixelColor(static_cast<int>(card.right()) - 1, wider.height() / 2),
              AppColors::outline);
    EXPECT_EQ(drawn.pixelColor(static_cast<int>(card.right()) + 2, wider.height() / 2),
              QColor(Qt::white));
}
