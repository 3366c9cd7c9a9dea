/*
 * Tests the data folder choice and creation. datafolder::resolve takes an environment reader and a
 * fallback folder, and appends TavrinTillora/databases to APPDATA if set, else LOCALAPPDATA, else
 * the fallback. ensureExists creates the folder with any missing parents, and throws a
 * runtime_error whose message contains the folder when it cannot.
 */
#include "composition/data_folder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Reads from a fixed map, so the tests never depend on the real environment. An absent key gives
// nullopt, while a key mapped to "" gives an empty string.
datafolder::EnvironmentReader environment(std::map<std::string, QString> variables)
{
    return [variables = std::move(variables)](const char* name) -> std::optional<QString> {
        const auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<QString>(found->second);
    };
}

} // namespace

TEST(DataFolderTest, ChoosesTheFirstVariableThatIsSet)
{
    struct Case {
        std::map<std::string, QString> variables;
        const char* expected;
    };
    const std::vector<Case> cases{
        {{{"APPDATA", "/roaming"}, {"LOCALAPPDATA", "/local"}}, "/roaming/TavrinTillora/databases"},
        {{{"LOCALAPPDATA", "/local"}}, "/local/TavrinTillora/databases"},
        {{}, "/work/dir/TavrinTillora/databases"},
        // Present but empty is used as it is; only absence falls through.
        {{{"APPDATA", ""}, {"LOCALAPPDATA", "/local"}}, "/TavrinTillora/databases"},
    };
    for (const Case& c : cases) {
        // With APPDATA set to "", the result is "" plus "/TavrinTillora/databases", so the path
        // starts at the root.
        EXPECT_EQ(datafolder::resolve(environment(c.variables), QStringLiteral("/work/dir")),
                  QString::fromLatin1(c.expected));
    }
}

TEST(DataFolderTest, CreatesMissingParentsAndAcceptsAnExistingFolder)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("a/b/TavrinTillora/databases"));
    datafolder::ensureExists(folder);
    EXPECT_TRUE(QDir(folder).exists());
    // Calling it again on a folder that already exists must not throw.
    EXPECT_NO_THROW(datafolder::ensureExists(folder));
}

TEST(DataFolderTest, UncreatableFolderNamesItself)
{
    QTemporaryDir root;
    // A plain file named "file" sits where a parent folder is needed, so "file/databases" cannot
    // be created.
    QFile blocker(root.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = root.filePath(QStringLiteral("file/databases"));
    try {
        datafolder::ensureExists(folder);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(folder));
    }
}
