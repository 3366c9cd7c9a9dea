#pragma once

#include <QHash>
#include <QString>

#include <memory>

class AppDatabase;

// The shop's details and tax settings as the store settings form edits them.
struct StoreSettingsValues {
    QString shopName;
    QString mobile;
    QString address;
    QString thankYou;
    bool taxEnabled = false;
    double taxPercentage = 18;
};

// Reads and writes the six store settings. Throws on database failure.
class SettingsService {
public:
    explicit SettingsService(std::shared_ptr<AppDatabase> database);

    // "shopName", "mobile", "address", "thankYou", "taxEnabled", "taxPercentage" as stored texts,
    // with each key's default when absent.
    QHash<QString, QString> getSettings();

    // All six in one transaction; the percentage is stored in its shortest form with a point.
    void saveSettings(const StoreSettingsValues& values);

private:
    std::shared_ptr<AppDatabase> _database;
};
