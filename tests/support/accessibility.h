#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSet>
#include <QWidget>

// The objects that assistive technology reaches by walking down the accessibility tree from the
// interface of `window`.
inline QSet<QObject*> accessibleObjectsUnder(QWidget* window)
{
    QSet<QObject*> reached;
    QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(window)};
    while (!queue.isEmpty()) {
        QAccessibleInterface* node = queue.takeFirst();
        if (node == nullptr || !node->isValid()) {
            continue;
        }
        reached.insert(node->object());
        for (int i = 0; i < node->childCount(); ++i) {
            queue.append(node->child(i));
        }
    }
    return reached;
}

inline bool isReachedByAssistiveTechnology(QWidget* widget)
{
    return accessibleObjectsUnder(widget->window()).contains(widget);
}

inline QString accessibleNameOf(QObject* object)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
    return node != nullptr ? node->text(QAccessible::Name) : QString();
}

// Runs the press action of `object` as a screen reader or an automation client does; false when
// it offers none.
inline bool pressByAccessibleAction(QObject* object)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
    QAccessibleActionInterface* actions = node != nullptr ? node->actionInterface() : nullptr;
    const QString press = QAccessibleActionInterface::pressAction();
    if (actions == nullptr || !actions->actionNames().contains(press)) {
        return false;
    }
    actions->doAction(press);
    return true;
}
