/*
 * Turns settings events into state changes and one-off notices. Started loads the stored settings
 * through the repository and moves the status from loading to success or failure.
 * TaxEnabledChanged only flips the flag in state. SaveRequested trims and checks the form, then
 * saves synchronously while isSaving is set, and ends with one notice. toString renders each event
 * with all its fields as text.
 */
#include "features/settings/bloc/settings_bloc.h"

#include "data/settings/setting_list.h"
#include "features/settings/domain/settings_repository.h"
#include "shared/bloc/overloaded.h"
#include "shared/format/number_text.h"
#include "shared/models/upi_payment.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSettings, "tillora.settings")

QString SettingsEvent::toString(const Any& event)
{
    return std::visit(
        Overloaded{
            [](const Started&) { return QStringLiteral("SettingsEvent.started()"); },
            [](const TaxEnabledChanged& e) {
                return QStringLiteral("SettingsEvent.taxEnabledChanged(value: %1)")
                    .arg(e.value ? QStringLiteral("true") : QStringLiteral("false"));
            },
            [](const SaveRequested& e) {
                const auto flag = [](bool on) {
                    return on ? QStringLiteral("true") : QStringLiteral("false");
                };
                return QStringLiteral("SettingsEvent.saveRequested(shopName: %1, mobile: %2, address: %3, "
                                      "thankYou: %4, taxEnabled: %5, taxPercentage: %6, "
                                      "askForPayment: %7, upiId: %8, printUpiQr: %9)")
                    .arg(e.shopName, e.mobile, e.address, e.thankYou, flag(e.taxEnabled),
                         numbertext::shortestWithPoint(e.taxPercentage), flag(e.askForPayment),
                         e.upiId, flag(e.printUpiQr));
            },
        },
        event);
}

SettingsBloc::SettingsBloc(std::shared_ptr<SettingsRepository> repository, QObject* parent)
    : Bloc(SettingsState{}, parent)
    , _repository(std::move(repository))
{
}

void SettingsBloc::_onEvent(SettingsEvent::Any event)
{
    using namespace SettingsEvent;
    std::visit(Overloaded{
                   [this](const Started&) { _loadSettings(); },
                   [this](const TaxEnabledChanged& e) {
                       // Only the flag changes in state; nothing is stored until a save.
                       SettingsState next = state();
                       next.taxEnabled = e.value;
                       emitState(next);
                   },
                   [this](const SaveRequested& e) { _onSaveRequested(e); },
               },
               event);
}

void SettingsBloc::_loadSettings()
{
    SettingsState loading = state();
    loading.status = ApiFetchStatus::loading;
    // The loading state goes out before the repository call, which runs synchronously here and may
    // throw.
    emitState(loading);

    try {
        const StoreSettingsValues settings = _repository->getSettings();
        SettingsState loaded = state();
        loaded.shopName = settings.shopName;
        loaded.mobile = settings.mobile;
        loaded.address = settings.address;
        // An empty stored note is replaced by the default, so the form shows the default note
        // instead of a blank one.
        loaded.thankYou = settings.thankYou.isEmpty() ? setting::thankYouNote.defaultValue : settings.thankYou;
        loaded.taxEnabled = settings.taxEnabled;
        loaded.taxPercentage = settings.taxPercentage;
        loaded.askForPayment = settings.askForPayment;
        loaded.upiId = settings.upiId;
        loaded.printUpiQr = settings.printUpiQr;
        loaded.status = ApiFetchStatus::success;
        emitState(loaded);
    } catch (const std::exception& error) {
        qCDebug(lcSettings) << "Loading the store settings failed:" << error.what();
        // Only the status changes on failure; the fields keep whatever the state held before, and
        // the error notice follows.
        SettingsState failed = state();
        failed.status = ApiFetchStatus::failure;
        emitState(failed);
        emitEffect(Notice::error(QStringLiteral("Failed to load settings")));
    }
}

void SettingsBloc::_onSaveRequested(const SettingsEvent::SaveRequested& event)
{
    // Every text is trimmed before the checks, so a name made only of spaces counts as missing.
    const QString upiId = event.upiId.trimmed();
    StoreSettingsValues values{event.shopName.trimmed(), event.mobile.trimmed(), event.address.trimmed(),
                               event.thankYou.trimmed(), event.taxEnabled, event.taxPercentage,
                               event.askForPayment, upiId,
                               event.printUpiQr && !upiId.isEmpty()};
    std::optional<QString> invalidMessage;
    // The checks run in order and only the first failure is reported; an empty UPI ID is allowed,
    // while a non-empty one must pass upi::isValidId.
    if (values.shopName.isEmpty()) {
        invalidMessage = QStringLiteral("Shop name is required");
    } else if (values.mobile.isEmpty()) {
        invalidMessage = QStringLiteral("Mobile number is required");
    } else if (!upiId.isEmpty() && !upi::isValidId(upiId)) {
        invalidMessage = upi::invalidIdMessage;
    }
    if (invalidMessage) {
        emitEffect(Notice::error(*invalidMessage));
        // A refused save emits no state, so the form keeps what it shows and isSaving stays as it
        // was.
        return;
    }
    // A blank note is replaced by the default only after validation has passed.
    if (values.thankYou.isEmpty()) {
        values.thankYou = setting::thankYouNote.defaultValue;
    }

    SettingsState saving = state();
    saving.shopName = values.shopName;
    saving.mobile = values.mobile;
    saving.address = values.address;
    saving.thankYou = values.thankYou;
    saving.taxEnabled = values.taxEnabled;
    saving.taxPercentage = values.taxPercentage;
    saving.askForPayment = values.askForPayment;
    saving.upiId = values.upiId;
    saving.printUpiQr = values.printUpiQr;
    saving.isSaving = true;
    // The cleaned values and isSaving go out before the write, so the form reflects what is being
    // stored.
    emitState(saving);

    // The notice starts as success and is swapped for an error if the write throws; either way,
    // isSaving is cleared before the notice is emitted.
    Notice outcome = Notice::success(QStringLiteral("Settings saved"));
    try {
        _repository->saveSettings(values);
    } catch (const std::exception& error) {
        qCDebug(lcSettings) << "Saving the store settings failed:" << error.what();
        outcome = Notice::error(QStringLiteral("Failed to save settings"));
    }
    SettingsState done = state();
    done.isSaving = false;
    emitState(done);
    emitEffect(outcome);
}
