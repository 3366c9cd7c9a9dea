#pragma once

#include <QString>

#include <memory>

class SetupService;

// What the rest of the program uses of the first-run setup; forwards to SetupService. Virtual so
// that state-machine tests can replace it.
class SetupRepository {
public:
    explicit SetupRepository(std::shared_ptr<SetupService> service);
    virtual ~SetupRepository() = default;

    virtual bool isSetupCompleted() const;
    virtual void saveSetup(const QString& shopName, const QString& mobile);

private:
    std::shared_ptr<SetupService> _service;
};
