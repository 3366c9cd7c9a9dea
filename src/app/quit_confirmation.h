#pragma once

#include <QObject>

class QWidget;

// Keeps a window open until the user confirms that the till should close: every request to
// close it (the window manager's close key, Ctrl+Q) asks "Quit Tillora?" first. It belongs to
// the window it guards.
class QuitConfirmation final : public QObject {
    Q_OBJECT

public:
    explicit QuitConfirmation(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _ask();

    QWidget& _window;
    bool _asking = false;
    bool _confirmed = false;
};
