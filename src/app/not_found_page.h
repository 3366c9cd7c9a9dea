#pragma once

#include <QWidget>

// Shown for a location that matches no route: the single centred text "Page not found".
class NotFoundPage final : public QWidget {
    Q_OBJECT

public:
    explicit NotFoundPage(QWidget* parent = nullptr);
};
