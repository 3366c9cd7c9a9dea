#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// An indeterminate spinning arc, shown in place of a button's caption while work runs.
class BusySpinner final : public QWidget {
    Q_OBJECT

public:
    explicit BusySpinner(QColor color, int diameter = 20, QWidget* parent = nullptr);

    // A view with a spinner in the primary colour at its centre: what a screen shows while its
    // data loads.
    static QWidget* centredView(const QString& objectName, int diameter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor _color;
    int _angle = 0;
    QVariantAnimation* _rotation;
};
