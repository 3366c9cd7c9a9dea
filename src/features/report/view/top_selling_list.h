#pragma once

#include "shared/models/report_models.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

// The day's best sellers, one row each with a rank badge, the name, the units sold and the
// amount; "No sales yet" when there are none.
class TopSellingList final : public QWidget {
    Q_OBJECT

public:
    explicit TopSellingList(QWidget* parent = nullptr);

    void render(const QList<TopSellingProductModel>& products);

    // The badge of the 1-based `rank`: gold, silver, bronze, then a neutral tint.
    static QColor rankColour(int rank);

private:
    QWidget* _buildRow(int rank, const TopSellingProductModel& product);

    QList<TopSellingProductModel> _shown;
    QStackedWidget* _body;
    QLabel* _emptyText;
    QWidget* _list;
    QVBoxLayout* _rows;
};
