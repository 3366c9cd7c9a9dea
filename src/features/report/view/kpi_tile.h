#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class ElidedLabel;
class QLabel;

// One figure of the dashboard's strip.
struct KpiItem {
    QString label;
    // Already formatted.
    QString value;
    char32_t icon;
    // The tile's accent.
    QColor color;
};

// A figure tile: the icon in an accent-tinted square, the label, and the value in bold, each on
// one line.
class KpiTile final : public QFrame {
    Q_OBJECT

public:
    explicit KpiTile(const KpiItem& item, QWidget* parent = nullptr);

    void setValue(const QString& value);

private:
    ElidedLabel* _value;
};
