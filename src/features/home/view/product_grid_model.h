#pragma once

#include "shared/ui/product_list_model_base.h"

// The counter's products on show, one card each. Rows give screen readers the card's text.
class ProductGridModel final : public ProductListModelBase {
    Q_OBJECT

public:
    explicit ProductGridModel(QObject* parent = nullptr);

    static QString stockText(qint64 stock);
    // A stock worth warning about: some left, but 5 or fewer. None at all is not warned about.
    static bool isLowStock(qint64 stock);

private:
    QString _accessibleText(const ProductModel& product) const override;
};
