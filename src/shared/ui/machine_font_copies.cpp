#include "shared/ui/machine_font_copies.h"

#include <fontconfig/fontconfig.h>

namespace {

// A fontconfig rule that rejects every font with one of the families.
QByteArray rejectionRule(const QStringList& families)
{
    QByteArray rule = "<?xml version=\"1.0\"?>\n<fontconfig><selectfont><rejectfont>";
    for (const QString& family : families) {
        rule += "<pattern><patelt name=\"family\"><string>" + family.toHtmlEscaped().toUtf8() +
                "</string></patelt></pattern>";
    }
    return rule + "</rejectfont></selectfont></fontconfig>";
}

} // namespace

bool setAsideMachineFontCopies(const QStringList& families)
{
    // The machine's configuration as fontconfig would load it, plus the rule, before any font
    // is listed: the fonts are then scanned once, already without the copies.
    FcConfig* config = FcInitLoadConfig();
    if (config == nullptr) {
        return false;
    }
    const QByteArray rule = rejectionRule(families);
    const bool taken =
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rule.constData()),
                                       FcTrue) == FcTrue &&
        FcConfigBuildFonts(config) == FcTrue && FcConfigSetCurrent(config) == FcTrue;
    // The current configuration holds a reference of its own.
    FcConfigDestroy(config);
    return taken;
}
