#pragma once

#include <QLabel>

// Stands in for the table's rows when there is nothing to list: "No products found".
class EmptyProductWidget final : public QLabel {
    Q_OBJECT

public:
    explicit EmptyProductWidget(QWidget* parent = nullptr);
};
