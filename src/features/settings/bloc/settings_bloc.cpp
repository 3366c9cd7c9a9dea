#include "features/settings/bloc/settings_bloc.h"

#include "data/settings/setting_list.h"
#include "features/settings/domain/settings_repository.h"
#include "shared/bloc/overloaded.h"
#include "shared/format/number_text.h"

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
                return QStringLiteral("SettingsEvent.saveRequested(shopName: %1, mobile: %2, address: %3, "
                                      "thankYou: %4, taxEnabled: %5, taxPercentage: %6)")
                    .arg(e.shopName, e.mobile, e.address, e.thankYou,
                         e.taxEnabled ? QStringLiteral("true") : QStringLiteral("false"),
                         numbertext::shortestWithPoint(e.taxPercentage));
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
    emitState(loading);

    try {
        const StoreSettingsValues settings = _repository->getSettings();
        SettingsState loaded = state();
        loaded.shopName = settings.shopName;
        loaded.mobile = settings.mobile;
        loaded.address = settings.address;
        loaded.thankYou = settings.thankYou.isEmpty() ? setting::thankYouNote.defaultValue : settings.thankYou;
        loaded.taxEnabled = settings.taxEnabled;
        loaded.taxPercentage = settings.taxPercentage;
        loaded.status = ApiFetchStatus::success;
        emitState(loaded);
    } catch (const std::exception& error) {
        qCDebug(lcSettings) << "Loading the store settings failed:" << error.what();
        SettingsState failed = state();
        failed.status = ApiFetchStatus::failure;
        emitState(failed);
        emitEffect(Notice::error(QStringLiteral("Failed to load settings")));
    }
}

void SettingsBloc::_onSaveRequested(const SettingsEvent::SaveRequested& event)
{
    StoreSettingsValues values{event.shopName.trimmed(), event.mobile.trimmed(), event.address.trimmed(),
                               event.thankYou.trimmed(), event.taxEnabled, event.taxPercentage};
    if (values.shopName.isEmpty() || values.mobile.isEmpty()) {
        emitEffect(Notice::error(values.shopName.isEmpty()
                                     ? QStringLiteral("Shop name is required")
                                     : QStringLiteral("Mobile number is required")));
        return;
    }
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
    saving.isSaving = true;
    emitState(saving);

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
