#pragma once

#include <QScrollArea>
#include <QStringList>

class QHBoxLayout;
class QPushButton;

// The category filters as a row of chips that scrolls sideways when it is too long. The chip of
// the selected filter is filled and bold, the others outlined.
class CategoryChips final : public QScrollArea {
    Q_OBJECT

public:
    explicit CategoryChips(QWidget* parent = nullptr);

    void setChips(const QStringList& categories, int selectedIndex);

signals:
    void chipTapped(int index);

private:
    void _rebuild(const QStringList& categories);

    QWidget* _row;
    QHBoxLayout* _layout;
    QList<QPushButton*> _chips;
    QStringList _categories;
};
