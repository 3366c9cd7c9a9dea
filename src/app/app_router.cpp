/*
 * Turns a location into a shown screen: go() resolves redirects with the setup flag read once,
 * looks the target up in the route table, and skips rebuilding when the same location and key
 * already have a live screen. Screens outside the shell replace the stacked widget's current page;
 * shell screens are handed to a MainNavigationPage that _shownShell creates on demand.
 */
#include "app/app_router.h"

#include "app/app_redirect.h"
#include "app/main_navigation_page.h"
#include "app/not_found_page.h"

#include <QStackedWidget>

AppRouter::AppRouter(SetupCompletedQuery isSetupCompleted, QStackedWidget* host, QObject* parent)
    : QObject(parent)
    , _isSetupCompleted(std::move(isSetupCompleted))
    , _host(host)
{
}

MainNavigationPage* AppRouter::shell() const { return _shell; }

QString AppRouter::_resolve(const QString& location) const
{
    // Read once, so every hop of one resolution sees the same answer; a chain longer than three
    // stops at the third result.
    const bool setupCompleted = _isSetupCompleted();
    QString resolved = location;
    // A redirect's target never redirects again ("/setup" or "/home"), but follow it to be sure.
    for (int hop = 0; hop < 3; ++hop) {
        const std::optional<QString> next = resolveAppRedirect(setupCompleted, resolved);
        if (!next) {
            break;
        }
        resolved = *next;
    }
    return resolved;
}

const RouteDefinition* AppRouter::_find(const QString& location) const
{
    for (const RouteDefinition& route : _routes) {
        if (route.location == location) {
            return &route;
        }
    }
    return nullptr;
}

void AppRouter::go(const QString& location, const QVariant& extra)
{
    const QString target = _resolve(location);
    const RouteDefinition* route = _find(target);
    const QString key = route != nullptr && route->key ? route->key(extra) : QString();
    // The route's key function tells visits to one location apart, so different extras can force a
    // rebuild; routes without one give an empty key.
    if (_screen != nullptr && target == _location && key == _screenKey) {
        return;
    }
    _location = target;
    _screenKey = key;

    // Each screen is built inside the widget that shows it: moving a finished screen into the
    // styled window would style its every widget again.
    if (route == nullptr) {
        _show(new NotFoundPage(_host));
    } else if (route->insideShell) {
        MainNavigationPage* shell = _shownShell();
        _showInShell(route->build ? route->build(extra, shell) : new NotFoundPage(shell), target);
    } else {
        _show(route->build ? route->build(extra, _host) : new QWidget(_host));
    }
    emit locationChanged(_location);
}

void AppRouter::_show(QWidget* page)
{
    QWidget* previous = _host->currentWidget();
    _host->addWidget(page);
    _host->setCurrentWidget(page);
    if (previous != nullptr) {
        // Cleared now because deleteLater leaves the old shell alive until the event loop runs,
        // and the QPointer would still point at it, so a later shell route would reuse a dying
        // shell.
        if (previous == _shell) {
            _shell.clear();
        }
        _host->removeWidget(previous);
        // Deferred deletion lets a go() call made from inside the old page return into an object
        // that still exists.
        previous->deleteLater();
    }
    _screen = page;
}

MainNavigationPage* AppRouter::_shownShell()
{
    if (_shell == nullptr) {
        auto* shell = new MainNavigationPage(*this, _host);
        _show(shell);
        _shell = shell;
    }
    return _shell;
}

void AppRouter::_showInShell(QWidget* screen, const QString& location)
{
    _shell->setChild(screen, location);
    _screen = screen;
}
