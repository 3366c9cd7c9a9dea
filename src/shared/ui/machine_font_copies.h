#pragma once

#include <QStringList>

// The machine may hold copies of the families the program brings with it (a build machine has
// them from the packages the program's fonts come from, some as web fonts that take long to
// open). Setting them aside makes every text in those families come from the program's own
// copies. Takes effect for the fonts the application lists from then on, so it is called before
// the first text is laid out. Returns false, leaving the machine's fonts as they were, when
// fontconfig cannot take the rule.
[[nodiscard]] bool setAsideMachineFontCopies(const QStringList& families);
