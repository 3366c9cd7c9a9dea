#include "shared/ui/font_palette.h"
#include "shared/ui/machine_font_copies.h"
#include "shared/ui/material_glyph.h"

#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace {

// The files of the fonts of `family` that a configuration lists.
QStringList filesOf(FcConfig* config, const QString& family)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    QStringList files;
    for (int index = 0; fonts != nullptr && index < fonts->nfont; ++index) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[index], FC_FILE, 0, &file) == FcResultMatch) {
            files << QString::fromUtf8(reinterpret_cast<const char*>(file));
        }
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

// Files on the machine's disk, as opposed to the program's own fonts (":/fonts/...").
QStringList onDisk(const QStringList& files)
{
    QStringList found;
    for (const QString& file : files) {
        if (file.startsWith(QLatin1Char('/'))) {
            found << file;
        }
    }
    return found;
}

} // namespace

TEST(MachineFontCopiesTest, TheMachinesCopiesOfTheThemeFamiliesAreNoLongerListed)
{
    const QStringList families{FontPalette::family, MaterialGlyph::fontFamily};
    // The machine as it is, whatever this program did before.
    FcConfig* machine = FcInitLoadConfigAndFonts();
    ASSERT_NE(machine, nullptr);
    QStringList copies;
    for (const QString& family : families) {
        copies << onDisk(filesOf(machine, family));
    }
    FcConfigDestroy(machine);
    if (copies.isEmpty()) {
        GTEST_SKIP() << "this machine has no copies of the theme's fonts";
    }

    ASSERT_TRUE(setAsideMachineFontCopies(families));

    for (const QString& family : families) {
        EXPECT_EQ(onDisk(filesOf(nullptr, family)), QStringList()) << family.toStdString();
    }
    // Other families stay as they were.
    EXPECT_FALSE(filesOf(nullptr, QStringLiteral("Nimbus Sans")).isEmpty());
}
