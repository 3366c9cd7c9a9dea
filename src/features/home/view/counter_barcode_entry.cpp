/*
 * Routes barcodes at the counter into the counter state machine as events: scans caught by a
 * BarcodeScanListener, codes typed into the entry dialog, and the product picked when one code
 * matches several. The listener asks _watches about each receiver, so scans count only while the
 * page is showing and nothing modal covers it. Choices are offered by watching state changes: a
 * new, non-empty barcodeChoices list opens BarcodeChoiceDialog on a queued call, and its answer
 * goes back as BarcodeProductChosen.
 */
#include "features/home/view/counter_barcode_entry.h"

#include "features/home/bloc/pos_bloc.h"
#include "features/home/view/barcode_choice_dialog.h"
#include "features/home/view/barcode_entry_dialog.h"
#include "shared/ui/barcode_scan_listener.h"
#include "shared/ui/modal_barrier.h"
#include "shared/ui/show_app_dialog.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

// Parented to the page, so this object and its listener are deleted with it.
CounterBarcodeEntry::CounterBarcodeEntry(QWidget& page, PosBloc& bloc)
    : QObject(&page)
    , _page(page)
    , _bloc(bloc)
{
    auto* scans =
        new BarcodeScanListener([this](QWidget* receiver) { return _watches(receiver); }, this);
    connect(scans, &BarcodeScanListener::scanned, this,
            [this](const QString& code) { _bloc.add(PosEvent::BarcodeScanned{code}); });
    _bloc.listen(this, [this](const PosState& previous, const PosState& current) {
        _offerChoiceIfDue(previous, current);
    });
}

bool CounterBarcodeEntry::_watches(QWidget* receiver) const
{
    // Dialogs are windows of their own; the barrier is there while one is open over the counter.
    QWidget* window = _page.window();
    // Keys sent to another window, such as an open dialog, are not taken as scans.
    return _page.isVisible() && receiver->window() == window &&
           window->findChild<ModalBarrier*>(QString(), Qt::FindDirectChildrenOnly) == nullptr;
}

void CounterBarcodeEntry::openEntryDialog()
{
    auto* dialog = new BarcodeEntryDialog(&_page);
    QCoro::connect(
        showAppDialog(dialog), this,
        [this, guarded = QPointer<BarcodeEntryDialog>(dialog)](std::optional<int> answer) {
            // The dialog may be destroyed before it answers; then nothing is read or sent.
            if (guarded == nullptr) {
                return;
            }
            const QString barcode = guarded->barcode();
            guarded->deleteLater();
            // Any other answer, including none, adds nothing.
            if (answer == BarcodeEntryDialog::addedCode) {
                _bloc.add(PosEvent::BarcodeScanned{barcode});
            }
        });
}

void CounterBarcodeEntry::_offerChoiceIfDue(const PosState& previous, const PosState& current)
{
    // Comparing with the previous list keeps an unrelated state change from opening the same
    // choice again.
    if (current.barcodeChoices.isEmpty() || current.barcodeChoices == previous.barcodeChoices) {
        return;
    }
    // Opened once this state has reached every listener.
    QMetaObject::invokeMethod(
        this,
        [this, code = current.barcodeChoiceCode, choices = current.barcodeChoices] {
            _offerChoice(code, choices);
        },
        Qt::QueuedConnection);
}

void CounterBarcodeEntry::_offerChoice(const QString& code, const QList<ProductPtr>& choices)
{
    auto* dialog = new BarcodeChoiceDialog(code, choices, &_page);
    // Nothing is read from this dialog after it closes, so it deletes itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QCoro::connect(showAppDialog(dialog), this, [this, choices](std::optional<int> answer) {
        std::optional<QString> chosen;
        // The answer's offset from firstChoiceCode picks the product: firstChoiceCode + 1 gives
        // index 1, the second product; an offset outside the list leaves chosen empty.
        const int index = answer.value_or(0) - BarcodeChoiceDialog::firstChoiceCode;
        if (index >= 0 && index < choices.size()) {
            chosen = choices.at(index)->id;
        }
        // Sent whatever the answer, so the counter also hears when nothing was chosen.
        _bloc.add(PosEvent::BarcodeProductChosen{chosen});
    });
}
