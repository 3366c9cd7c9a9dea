#pragma once

#include "shared/models/category_model.h"

#include <QWidget>

#include <optional>

class QFrame;
class QVariantAnimation;

// One category as a card: its name in bold with the grey word "Category" under it, an edit
// button and a red "Delete" button. Dragging the card from right to left uncovers a red
// background with a white bin; released past the threshold it asks for a delete. Either way
// the card springs back: only a reload after a delete removes it.
class CategoryCard final : public QWidget {
    Q_OBJECT

public:
    // Share of the card's width a swipe must pass to ask for a delete.
    static constexpr double swipeThreshold = 0.4;

    explicit CategoryCard(CategoryPtr category, QWidget* parent = nullptr);

    const CategoryPtr& category() const { return _category; }
    // How far the card is pulled to the left, in pixels.
    double swipeOffset() const { return _swipeOffset; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void editRequested();
    void deleteRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* _buildSurface();
    void _setSwipeOffset(double offset);

    CategoryPtr _category;
    QFrame* _surface;
    QVariantAnimation* _springBack;
    double _swipeOffset = 0;
    std::optional<double> _pressX;
};
