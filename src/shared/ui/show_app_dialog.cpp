#include "shared/ui/show_app_dialog.h"

#include "shared/ui/modal_barrier.h"
#include "shared/ui/ui_logging.h"

#include <QApplication>
#include <QCoroSignal>
#include <QDialog>
#include <QPointer>

namespace {

std::function<void(QDialog&)>& testHook()
{
    static std::function<void(QDialog&)> hook;
    return hook;
}

// How a dialog ended, recorded as it happens: the dialog may be finished by the test hook before
// anyone awaits it, and it may be deleted before its result is read.
class DialogOutcome final : public QObject {
    Q_OBJECT

public:
    explicit DialogOutcome(QDialog* dialog)
    {
        connect(dialog, &QDialog::finished, this, [this](int code) {
            _settle(code == QDialog::Rejected ? std::nullopt : std::optional<int>(code));
        });
        connect(dialog, &QObject::destroyed, this, [this] { _settle(std::nullopt); });
    }

    bool isSettled() const { return _settled; }
    std::optional<int> result() const { return _result; }

signals:
    void settled();

private:
    void _settle(std::optional<int> result)
    {
        if (_settled) {
            return;
        }
        _settled = true;
        _result = result;
        emit settled();
    }

    bool _settled = false;
    std::optional<int> _result;
};

// Removes the barrier however the coroutine ends; the window may already have taken it along.
struct BarrierGuard {
    QPointer<ModalBarrier> barrier;

    ~BarrierGuard() { delete barrier.data(); }
};

QWidget* windowUnderneath(const QDialog* dialog)
{
    if (QWidget* parent = dialog->parentWidget()) {
        return parent->window();
    }
    return QApplication::activeWindow();
}

} // namespace

QCoro::Task<std::optional<int>> showAppDialog(QDialog* dialog, bool barrierDismissible)
{
    if (dialog->windowTitle().isEmpty()) {
        qCWarning(lcUi) << "dialog without a window title:" << dialog->objectName();
    }
    DialogOutcome outcome(dialog);
    BarrierGuard guard;
    if (QWidget* window = windowUnderneath(dialog); window != nullptr && window != dialog) {
        guard.barrier = new ModalBarrier(window, dialog, barrierDismissible);
    }
    // The barrier stands for modality: a natively modal dialog would keep its clicks from arriving.
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (testHook()) {
        testHook()(*dialog);
    }
    if (!outcome.isSettled()) {
        co_await qCoro(&outcome, &DialogOutcome::settled);
    }
    co_return outcome.result();
}

namespace AppDialogs {

void setTestHook(std::function<void(QDialog&)> hook) { testHook() = std::move(hook); }

} // namespace AppDialogs

#include "show_app_dialog.moc"
