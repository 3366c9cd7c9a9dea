#pragma once

#include "app/app_blocs.h"
#include "app/window_mode.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class AppRouter;
class DatabaseNotices;
class QStackedWidget;
class QWidget;
class ServiceLocator;

// The application root: the window, the theme, the root message area, the state machines and
// the router. Built once after the database is open.
class MyApp final : public QObject {
    Q_OBJECT

public:
    explicit MyApp(ServiceLocator& registry, QObject* parent = nullptr);
    ~MyApp() override;

    QWidget* window() const { return _window.get(); }
    AppRouter& router() const { return *_router; }
    AppBlocs& blocs() { return _blocs; }

    // Shows the window, in `mode`, at the start location "/", and tells what became of a backup
    // restored at this start.
    void start(WindowMode mode = WindowMode::Normal,
               const std::optional<QString>& restoreOutcome = std::nullopt);

private:
    AppBlocs _blocs;
    std::unique_ptr<QWidget> _window;
    QStackedWidget* _pages;
    AppRouter* _router;
    DatabaseNotices* _databaseNotices;
};
