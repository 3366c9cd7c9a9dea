/*
 * Filters close events of one window: each is ignored and a confirmation dialog opened, until the
 * user has confirmed. _asking keeps a second close from opening another dialog while one is open;
 * accepting sets _confirmed and closes the window again, which the filter then lets through.
 */
#include "app/quit_confirmation.h"

#include "shared/ui/confirm_dialog.h"
#include "shared/ui/show_app_dialog.h"

#include <QCloseEvent>
#include <QCoroTask>
#include <QWidget>

QuitConfirmation::QuitConfirmation(QWidget& window)
    : QObject(&window)
    , _window(window)
{
    window.installEventFilter(this);
}

bool QuitConfirmation::eventFilter(QObject* watched, QEvent* event)
{
    // Other objects and events pass untouched.
    if (watched != &_window || event->type() != QEvent::Close || _confirmed) {
        return false;
    }
    event->ignore();
    if (!_asking) {
        _ask();
    }
    return true;
}

void QuitConfirmation::_ask()
{
    _asking = true;
    auto* dialog = new ConfirmDialog({QStringLiteral("Quit Tillora?"),
                                      QStringLiteral("The till closes. Recorded sales stay saved."),
                                      QStringLiteral("Cancel"), QStringLiteral("Quit")},
                                     Qt::PlainText, false, &_window);
    QCoro::connect(showAppDialog(dialog), this, [this](std::optional<int> answer) {
        _asking = false;
        // Cancel or a dismissed dialog with no answer leaves the window open.
        if (answer == QDialog::Accepted) {
            _confirmed = true;
            _window.close();
        }
    });
}
