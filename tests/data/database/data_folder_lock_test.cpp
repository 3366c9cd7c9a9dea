/*
 * Checks that a folder lock admits only one holder at a time, and that locking a folder which does
 * not exist fails with a message that names the lock file's path.
 */
#include "data/database/data_folder_lock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    QTemporaryDir folder;
    // Held in an optional so that reset() can destroy the first lock partway through the test;
    // that release is what lets the second acquire succeed below.
    std::optional<DataFolderLock> first(std::in_place, folder.path());
    first->acquire();

    DataFolderLock second(folder.path());
    try {
        second.acquire();
        ADD_FAILURE() << "a second lock was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Tillora is already running on this data folder");
    }

    first.reset();
    EXPECT_NO_THROW(second.acquire());
}

TEST(DataFolderLockTest, AFolderThatCannotBeWrittenIsNamed)
{
    QTemporaryDir folder;
    DataFolderLock lock(folder.filePath(QStringLiteral("missing")));
    try {
        lock.acquire();
        ADD_FAILURE() << "locked a folder that does not exist";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("missing/tillora.lock")))
            << error.what();
    }
}

} // namespace
