#pragma once

#include <QByteArray>
#include <QStringList>

// Reading ESC/POS bytes the way a receipt printer does, for people and tests.
namespace escpostext {

inline constexpr char eot = 0x04;
inline constexpr char lf = 0x0A;
inline constexpr char dle = 0x10;
inline constexpr char esc = 0x1B;
inline constexpr char fs = 0x1C;
inline constexpr char gs = 0x1D;

// The byte at index, or -1 past the end.
int byteAt(const QByteArray& bytes, qsizetype index);

// The length of the command or character at position, or 0 when the bytes end inside it.
qsizetype commandLength(const QByteArray& bytes, qsizetype position);

// Whether a paper cut (GS V) starts at position.
bool isCut(const QByteArray& bytes, qsizetype position);

// The n of a real-time status request (DLE EOT n) starting at position, or 0 when none does.
int statusRequestAt(const QByteArray& bytes, qsizetype position);

// Whether a raster image (GS v 0 m xL xH yL yH, then its rows) starts at position.
bool isRasterImage(const QByteArray& bytes, qsizetype position);

// A raster image's size as its header gives it: bytes of 8 dots per row, rows, and the
// doubling the mode m asks for.
struct RasterSize {
    int bytesPerRow = 0;
    int rows = 0;
    bool doubleWidth = false;
    bool doubleHeight = false;
};
inline constexpr qsizetype rasterHeaderLength = 8;
// The size of the raster image starting at position, whose header must be complete.
RasterSize rasterSize(const QByteArray& bytes, qsizetype position);

// The bytes as readable lines. A printed line is its alignment (L, C or R), "B" when bold or a
// space, "|" and its text decoded as UTF-8, so padding shows: "CB|Tillora", "L |Total".
// Other commands appear as lines of their own: "-- reset --", "-- feed 3 --", "-- cut --",
// "-- partial cut --", "-- image 576x24 --" (its size in dots as printed), a cash drawer pulse
// as "[drawer pin 2]" (or 5) and a QR code (GS ( k) as "[QR: " and the data it holds "]". Status requests and
// character sizes show nothing. Commands the printer would not know are shown in the text as
// "<1B 70>". Bytes after the last line feed make a last line.
QStringList render(const QByteArray& bytes);

} // namespace escpostext
