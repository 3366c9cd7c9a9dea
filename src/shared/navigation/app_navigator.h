#pragma once

#include <QString>
#include <QVariant>

// Moves the application to a location ("/products"). Every move replaces the current screen;
// there is no back stack. `extra` carries a value for the new screen (an order to edit).
class AppNavigator {
public:
    virtual ~AppNavigator() = default;
    virtual void go(const QString& location, const QVariant& extra = {}) = 0;
};
