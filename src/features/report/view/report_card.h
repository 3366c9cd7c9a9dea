#pragma once

#include <QColor>
#include <QFrame>

// A white dashboard card with a glyph and a title above its content.
class ReportCard final : public QFrame {
    Q_OBJECT

public:
    ReportCard(const QString& title, char32_t glyph, const QColor& glyphColour, QWidget* content,
               QWidget* parent = nullptr);
};
