/*
 * Handles the setup submit: it trims both details, rejects an empty one with a message, then saves
 * through the repository. It emits a loading state first, then either success or an error text.
 */
#include "features/setup/bloc/setup_bloc.h"

#include "features/setup/domain/setup_repository.h"
#include "features/setup/domain/setup_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSetup, "tillora.setup")

QString toString(const SetupEvent& event)
{
    // SetupEvent has SetupSubmitted as its only alternative, so this std::get always matches.
    const auto& submitted = std::get<SetupSubmitted>(event);
    return QStringLiteral("SetupEvent.submitted(shopName: %1, mobile: %2)")
        .arg(submitted.shopName, submitted.mobile);
}

SetupBloc::SetupBloc(std::shared_ptr<SetupRepository> repository, QObject* parent)
    : Bloc(SetupState{}, parent)
    , _repository(std::move(repository))
{
}

void SetupBloc::_onEvent(SetupEvent event) { _onSubmitted(std::get<SetupSubmitted>(event)); }

void SetupBloc::_onSubmitted(const SetupSubmitted& event)
{
    const QString shopName = event.shopName.trimmed();
    const QString mobile = event.mobile.trimmed();
    if (shopName.isEmpty()) {
        // A failed check changes only the message and keeps the other flags. The name is checked
        // first, so if both fields are blank, only the name's message appears.
        emitState({state().isLoading, state().isSuccess, QStringLiteral("Shop name is required")});
        return;
    }
    if (mobile.isEmpty()) {
        emitState({state().isLoading, state().isSuccess, QStringLiteral("Mobile number is required")});
        return;
    }

    // The loading state is emitted before saving, so the page can lock its inputs.
    emitState({.isLoading = true, .isSuccess = false, .errorMessage = std::nullopt});
    try {
        _repository->saveSetup(shopName, mobile);
        emitState({.isLoading = false, .isSuccess = true, .errorMessage = std::nullopt});
    } catch (const SetupError& error) {
        qCDebug(lcSetup) << "Saving the shop setup failed:" << error.what();
        emitState({.isLoading = false, .isSuccess = false, .errorMessage = QString::fromUtf8(error.what())});
    } catch (const std::exception& error) {
        qCDebug(lcSetup) << "Saving the shop setup failed:" << error.what();
        emitState({.isLoading = false,
                   .isSuccess = false,
                   .errorMessage = QStringLiteral("Could not save the shop details: %1")
                                       .arg(QString::fromUtf8(error.what()))});
    }
}
