#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

// One location the router knows.
struct RouteDefinition {
    QString location;
    bool insideShell = false;
    // Builds the screen for a visit inside `parent`, the widget that shows it; `extra` is the
    // value handed to AppNavigator::go. A shell route without a builder yet shows "Page not
    // found" inside the shell.
    std::function<QWidget*(const QVariant& extra, QWidget* parent)> build;
    // Identity of the screen for a visit: going to the same location with the same key keeps the
    // screen that is shown. Empty by default.
    std::function<QString(const QVariant& extra)> key;
};

using RouteTable = QList<RouteDefinition>;
