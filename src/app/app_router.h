#pragma once

#include "shared/navigation/app_navigator.h"
#include "app/route_table.h"

#include <QPointer>

#include <functional>

class MainNavigationPage;
class QStackedWidget;

// Shows the screen of a location in the window, after asking the first-run redirect where the
// location really leads. Screens inside the shell share one MainNavigationPage, which stays while
// the user moves between them, so its bar can animate; each visit builds the screen afresh.
class AppRouter final : public QObject, public AppNavigator {
    Q_OBJECT

public:
    using SetupCompletedQuery = std::function<bool()>;

    AppRouter(SetupCompletedQuery isSetupCompleted, QStackedWidget* host, QObject* parent = nullptr);

    // The routes are given after construction because their screens navigate through the router.
    void setRoutes(RouteTable routes) { _routes = std::move(routes); }

    void go(const QString& location, const QVariant& extra = {}) override;

    QString location() const { return _location; }
    // The screen of the current location (inside the shell: the shell's child).
    QWidget* currentScreen() const { return _screen; }
    MainNavigationPage* shell() const;

signals:
    void locationChanged(const QString& location);

private:
    QString _resolve(const QString& location) const;
    const RouteDefinition* _find(const QString& location) const;
    void _show(QWidget* page);
    // The shell, shown first if it is not yet.
    MainNavigationPage* _shownShell();
    void _showInShell(QWidget* screen, const QString& location);

    RouteTable _routes;
    SetupCompletedQuery _isSetupCompleted;
    QStackedWidget* _host;
    QPointer<MainNavigationPage> _shell;
    QPointer<QWidget> _screen;
    QString _location;
    QString _screenKey;
};
