#pragma once

#include <QAccessibleWidget>

class NavigationBarItem;

// What assistive technology sees of a navigation bar item: a button named by its label, checked
// while its screen is on show, whose press action goes to its screen as a click does. (Qt's own
// interface for a checkable button offers only "toggle", which checks the item without going
// anywhere.)
class NavigationItemAccessible final : public QAccessibleWidget {
public:
    explicit NavigationItemAccessible(NavigationBarItem* item);

    // Makes Qt use this interface for every navigation bar item.
    static void install();

    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    NavigationBarItem* _item() const;
};
