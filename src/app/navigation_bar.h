#pragma once

#include <QAbstractButton>
#include <QList>
#include <QRectF>

#include <chrono>

class QPropertyAnimation;

struct NavigationBarEntry {
    QString label;
    QString objectName;
    // A Material Icons code point, drawn filled when the item is selected.
    QChar glyph;
    // Whether an unselected item draws only the glyph's outline.
    bool outlinedWhenIdle;
};

// One cell of the bar: the glyph above the label, clickable and focusable over its whole area;
// Space or Enter on it, or the press action of assistive technology, does what a click does.
// It is checked while it is the selected item; a click does not select it, the location does.
class NavigationBarItem final : public QAbstractButton {
    Q_OBJECT

public:
    NavigationBarItem(const NavigationBarEntry& entry, QWidget* parent);

    static constexpr int glyphSize = 20;
    static constexpr int labelSize = 10;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _paintGlyph(QPainter& painter, const QRectF& box, const QColor& color) const;

    NavigationBarEntry _entry;
};

// The floating navigation bar: equal cells in a row and a highlight pill behind the selected one,
// which slides to a newly selected cell with an elastic ease-out.
class NavigationBar final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QRectF pillGeometry READ pillGeometry WRITE _setPillGeometry)

public:
    static constexpr std::chrono::milliseconds slideDuration{520};
    static constexpr int pillInsetAcross = 4;
    static constexpr int pillInsetDown = 6;

    explicit NavigationBar(const QList<NavigationBarEntry>& entries, QWidget* parent = nullptr);

    int count() const { return static_cast<int>(_items.size()); }
    NavigationBarItem* item(int index) const { return _items.at(index); }

    int selectedIndex() const { return _selectedIndex; }
    // Selects an item. The pill slides there when the bar is on screen and another item was
    // selected; otherwise it is placed at once.
    void setSelectedIndex(int index);

    // Where the pill is drawn now, and where it rests behind the item at `index`.
    QRectF pillGeometry() const { return _pill; }
    QRectF pillGeometryFor(int index) const;

signals:
    void itemTapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    double _cellWidth() const;
    void _setPillGeometry(const QRectF& geometry);

    QList<NavigationBarItem*> _items;
    int _selectedIndex = -1;
    QRectF _pill;
    QPropertyAnimation* _slide;
};
