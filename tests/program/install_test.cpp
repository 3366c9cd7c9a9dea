// `cmake --install` of the build, as a package or a shop owner installs it: the programs, the
// menu entry, the icon and the manual page, and nothing else.

#include "support/desktop_file_validation.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Install, PutsTheProgramsMenuEntryIconAndManualPageUnderThePrefixAndNothingElse)
{
    // Staging folder. With DESTDIR set, cmake puts the files under it, with the /usr prefix below
    // it, instead of into /usr itself.
    QTemporaryDir destination;
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), destination.path());
    install.setProcessEnvironment(environment);
    // TILLORA_CMAKE and TILLORA_BUILD_DIR are compile-time definitions naming the cmake program
    // and the build tree.
    install.start(QStringLiteral(TILLORA_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(TILLORA_BUILD_DIR),
                   QStringLiteral("--prefix"), QStringLiteral("/usr")});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    const QDir root(destination.path());
    QStringList installed;
    // System and Hidden make symlinks and dot files count too, so no stray file escapes the exact
    // list below.
    QDirIterator files(root.path(), QDir::Files | QDir::System | QDir::Hidden,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        installed << root.relativeFilePath(files.next());
    }
    // Sorted so the comparison does not depend on the order in which the iterator visits folders.
    installed.sort();
    EXPECT_EQ(installed, (QStringList{
                             QStringLiteral("usr/bin/tillora"),
                             QStringLiteral("usr/bin/tillora-virtual-printer"),
                             QStringLiteral("usr/share/applications/tillora.desktop"),
                             QStringLiteral("usr/share/icons/hicolor/256x256/apps/tillora.png"),
                             QStringLiteral("usr/share/icons/hicolor/scalable/apps/tillora.svg"),
                             QStringLiteral("usr/share/man/man1/tillora.1.gz"),
                         }));

    // Installed with execute permission, not only copied.
    for (const char* program : {"usr/bin/tillora", "usr/bin/tillora-virtual-printer"}) {
        EXPECT_TRUE(QFileInfo(root.filePath(QString::fromUtf8(program))).isExecutable()) << program;
    }
    // desktopFileErrors gives nullopt when it finds nothing wrong with the menu entry.
    EXPECT_EQ(
        desktopFileErrors(root.filePath(QStringLiteral("usr/share/applications/tillora.desktop"))),
        std::nullopt);
    // The bitmap icon must really be 256 by 256, as its folder name claims.
    EXPECT_EQ(
        QImage(root.filePath(QStringLiteral("usr/share/icons/hicolor/256x256/apps/tillora.png")))
            .size(),
        QSize(256, 256));
}
