/*
 * Forwards both calls unchanged to the shared SetupService; any exception from saving reaches the
 * caller.
 */
#include "features/setup/domain/setup_repository.h"

#include "features/setup/domain/setup_service.h"

SetupRepository::SetupRepository(std::shared_ptr<SetupService> service)
    : _service(std::move(service))
{
}

bool SetupRepository::isSetupCompleted() const { return _service->isSetupCompleted(); }

void SetupRepository::saveSetup(const QString& shopName, const QString& mobile)
{
    _service->saveSetup(shopName, mobile);
}
