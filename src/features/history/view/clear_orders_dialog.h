#pragma once

#include <QDialog>

// Asks before every stored order is removed: accepted for "Clear Orders", rejected for "Cancel"
// and any other way of closing it. It deletes itself once closed.
class ClearOrdersDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ClearOrdersDialog(QWidget* parent);
};
