#pragma once

#include <QByteArray>
#include <QImage>

// The paper a thermal receipt printer would give for ESC/POS bytes: black dots on white, one
// pixel per dot. Text is drawn in a monospace face in cells of 12 x 24 dots (48 columns on 576
// dots, 32 on 384) with 6 dots between lines, in the alignment, bold and double width or height
// it was sent in; a line too long for the paper goes on at the next line, as on a printer. Raster
// images (GS v 0) appear dot for dot, doubled as their mode asks, in the current alignment. Cuts
// show as a grey dashed line across the paper. Needs a QGuiApplication for its fonts.
namespace escpospaper {

inline constexpr int dotsPer80mm = 576;

QImage print(const QByteArray& bytes, int paperDots = dotsPer80mm);

} // namespace escpospaper
