#pragma once

#include "shared/models/category_model.h"

#include "shared/ui/swipe_to_remove.h"

class QFrame;

// One category as a card: its name in bold with the grey word "Category" under it, an edit
// button and a red "Delete" button. Dragging the card from right to left uncovers a red
// background with a white bin; released past the threshold it asks for a delete. Either way
// the card springs back: only a reload after a delete removes it.
class CategoryCard final : public SwipeToRemove {
    Q_OBJECT

public:
    // Share of the card's width a swipe must pass to ask for a delete.
    static constexpr double swipeThreshold = threshold;

    explicit CategoryCard(CategoryPtr category, QWidget* parent = nullptr);

    const CategoryPtr& category() const { return _category; }

signals:
    void editRequested();
    void deleteRequested();

private:
    static QFrame* _buildSurface(const CategoryModel& category, QWidget* context);

    CategoryPtr _category;
};
