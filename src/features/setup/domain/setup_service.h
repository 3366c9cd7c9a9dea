#pragma once

#include <QString>

#include <memory>
#include <stdexcept>

class AppSettings;

// Saving the shop details failed or could not be confirmed; the text is shown to the user.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stores the shop's name and mobile number and the "setup completed" flag.
class SetupService {
public:
    explicit SetupService(std::shared_ptr<AppSettings> settings);

    // False when the flag is absent or cannot be read.
    bool isSetupCompleted() const;

    // Stores both details in one transaction, reads them back, then sets the flag and reads it
    // back. Throws SetupError when a read-back differs, or the database's error when saving fails.
    void saveSetup(const QString& shopName, const QString& mobile);

private:
    std::shared_ptr<AppSettings> _settings;
};
