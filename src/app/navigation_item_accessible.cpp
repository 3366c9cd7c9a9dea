/*
 * Supplies the accessibility interface of navigation bar items through a factory Qt consults when
 * it needs an interface for an object; install registers that factory only once. The interface
 * reports the item as a checkable button, offers the press action while the item is enabled, and
 * turns both press and toggle into a click, so the navigation runs and the bar sets the check
 * afterwards.
 */
#include "app/navigation_item_accessible.h"

#include "app/navigation_bar.h"

namespace {

QAccessibleInterface* navigationItemFactory(const QString& className, QObject* object)
{
    // Any other object or class name yields null, so Qt goes on to other factories and its own
    // interfaces.
    auto* item = qobject_cast<NavigationBarItem*>(object);
    if (item == nullptr ||
        className != QLatin1String(NavigationBarItem::staticMetaObject.className())) {
        return nullptr;
    }
    return new NavigationItemAccessible(item);
}

} // namespace

NavigationItemAccessible::NavigationItemAccessible(NavigationBarItem* item)
    : QAccessibleWidget(item, QAccessible::Button)
{
}

void NavigationItemAccessible::install()
{
    // A function-local static runs its initializer only once, so repeated calls from every item's
    // constructor register the factory once.
    static const bool installed = [] {
        QAccessible::installFactory(navigationItemFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

NavigationBarItem* NavigationItemAccessible::_item() const
{
    // Valid because the factory creates this interface only for NavigationBarItem objects.
    return static_cast<NavigationBarItem*>(widget());
}

QAccessible::State NavigationItemAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = _item()->isChecked();
    state.pressed = _item()->isDown();
    return state;
}

QStringList NavigationItemAccessible::actionNames() const
{
    QStringList names;
    if (_item()->isEnabled()) {
        names << pressAction();
    }
    // Press comes first, followed by the base widget's actions.
    return names + QAccessibleWidget::actionNames();
}

void NavigationItemAccessible::doAction(const QString& actionName)
{
    // A toggle asked of the item means the same as pressing it: the shell checks it once its
    // screen is on show.
    if (actionName == pressAction() || actionName == toggleAction()) {
        if (_item()->isEnabled()) {
            _item()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

QStringList NavigationItemAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction()) {
        // The same keys the item's keyPressEvent turns into a click, Space through QAbstractButton
        // and Return itself.
        return {QStringLiteral("Space"), QStringLiteral("Return")};
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
