/*
 * The barrier is a child of the covered window and fills its rect. It takes focus, and it filters
 * the window's events to follow resizes and refuse closing. Clicks reject or raise the dialog, and
 * on destruction focus returns to the widget that held it at construction.
 */
#include "shared/ui/modal_barrier.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ModalBarrier::ModalBarrier(QWidget* window, QDialog* dialog, bool dismissible)
    : QWidget(window)
    , _dialog(dialog)
    , _dismissible(dismissible)
    , _previousFocus(window->focusWidget())
{
    setObjectName(QStringLiteral("modalBarrier"));
    if (_dismissible) {
        // What a click on it does, for screen readers.
        setAccessibleName(QStringLiteral("Dismiss"));
    }
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(window->rect());
    // The geometry matches only the current size; the filter keeps it matched on later resizes.
    window->installEventFilter(this);
    show();
    // Raised above its siblings so it covers every widget already in the window.
    raise();
    setFocus(Qt::OtherFocusReason);
}

ModalBarrier::~ModalBarrier()
{
    // The QPointer is null if that widget was deleted while the dialog was open.
    if (_previousFocus != nullptr) {
        _previousFocus->setFocus(Qt::OtherFocusReason);
    }
}

bool ModalBarrier::eventFilter(QObject* watched, QEvent* event)
{
    // Only the covered window's own events are handled here.
    if (watched != parentWidget()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Resize:
        setGeometry(parentWidget()->rect());
        // Returning false still lets the window handle its resize.
        return false;
    case QEvent::Close:
        // As with a native modal dialog, the window stays until its dialog is answered.
        event->ignore();
        return true;
    default:
        return false;
    }
}

bool ModalBarrier::focusNextPrevChild(bool /*next*/)
{
    // Tab must not walk into the controls underneath.
    return true;
}

// Accepting keys keeps them from reaching the window underneath.
void ModalBarrier::keyPressEvent(QKeyEvent* event) { event->accept(); }

void ModalBarrier::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // The click is swallowed even once the dialog is gone.
    if (_dialog == nullptr) {
        return;
    }
    if (_dismissible) {
        _dialog->reject();
    } else {
        _dialog->raise();
        _dialog->activateWindow();
    }
}

void ModalBarrier::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // Alpha 138 of 255 tints the window at about 54% black.
    painter.fillRect(rect(), QColor(0, 0, 0, 138));
}
