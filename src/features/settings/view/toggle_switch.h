#pragma once

#include <QAbstractButton>

// An on/off switch: a rounded track with a round thumb, filled in the primary colour when on.
class ToggleSwitch final : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
