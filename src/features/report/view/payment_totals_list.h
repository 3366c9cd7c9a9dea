#pragma once

#include "shared/models/report_models.h"

#include <QWidget>

class QVBoxLayout;

// The day's revenue by how it was paid: one row per method, its name and the amount.
class PaymentTotalsList final : public QWidget {
    Q_OBJECT

public:
    explicit PaymentTotalsList(QWidget* parent = nullptr);

    void render(const QList<PaymentTotalModel>& totals);

private:
    QList<PaymentTotalModel> _shown;
    QVBoxLayout* _rows;
};
