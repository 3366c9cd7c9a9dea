#pragma once

#include <QPushButton>

class BusySpinner;

// A button with a glyph that gives way to a spinner while its action runs ("Scan", "Print
// Duplicate Bill", "Print Report", ...).
class SpinnerButton final : public QPushButton {
    Q_OBJECT

public:
    SpinnerButton(const QString& label, char32_t glyph, const QColor& glyphColour,
                  const QString& objectName, QWidget* parent = nullptr);

    // The caption, also the accessible name.
    void setLabel(const QString& label);
    void render(bool busy, bool enabled);
    bool isBusy() const;

    // An outlined look in `colour`, lighter than the screen's main buttons.
    void useOutlinedStyle(const QColor& colour);

private:
    QIcon _icon;
    // The glyph drawn invisibly: it keeps the caption in place beside the spinner, and like every
    // glyph icon it is drawn on demand rather than kept as a pixmap in Qt's pixmap cache.
    QIcon _busyIcon;
    BusySpinner* _spinner;
};
