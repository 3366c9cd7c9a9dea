#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;

// Covers a window while one of its dialogs is open, like a sheet of tinted glass: it dims the
// window, takes every click and key meant for it, keeps it from being closed, and hands the
// keyboard focus back when it goes. A click on it closes a dismissible dialog with nothing, and
// otherwise brings the dialog to the front.
class ModalBarrier final : public QWidget {
    Q_OBJECT

public:
    ModalBarrier(QWidget* window, QDialog* dialog, bool dismissible);
    ~ModalBarrier() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QDialog> _dialog;
    bool _dismissible;
    QPointer<QWidget> _previousFocus;
};
