#pragma once

#include <QListView>

class ProductCardDelegate;
class ProductGridModel;

// The counter's product cards in a grid: 5 columns on windows wider than 1400, 4 on windows
// wider than 1100, else 3; each card is 1.35 times as wide as it is high. Each press and release
// on a card, however quick, or Enter or Space on the current one, taps it.
class ProductGridView final : public QListView {
    Q_OBJECT

public:
    static constexpr double cardAspectRatio = 1.35;

    explicit ProductGridView(ProductGridModel* model, QWidget* parent = nullptr);

    static int columnsFor(int windowWidth);

signals:
    void productTapped(const QString& productId);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _tap(const QModelIndex& index);
    void _updateCellSize();

    ProductGridModel* _model;
    ProductCardDelegate* _delegate;
};
