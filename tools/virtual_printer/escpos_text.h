#pragma once

#include <QByteArray>
#include <QStringList>

// Reading ESC/POS bytes the way a receipt printer does, for people and tests.
namespace escpostext {

// The length of the command or character at position, or 0 when the bytes end inside it.
qsizetype commandLength(const QByteArray& bytes, qsizetype position);

// Whether a paper cut (GS V) starts at position.
bool isCut(const QByteArray& bytes, qsizetype position);

// The bytes as readable lines. A printed line is its alignment (L, C or R), "B" when bold or a
// space, "|" and its text decoded as UTF-8, so padding shows: "CB|Tillora", "L |Total".
// Other commands appear as lines of their own: "-- reset --", "-- feed 3 --", "-- cut --",
// "-- partial cut --". Commands the printer would not know are shown in the text as
// "<1B 70>". Bytes after the last line feed make a last line.
QStringList render(const QByteArray& bytes);

} // namespace escpostext
