/*
 * Builds the application root once, in its constructor: a top-level window whose page stack fills
 * it, the database notices, the snackbar host and a router whose routes come from the blocs. start
 * then goes to "/", shows the window in the chosen mode and only after that starts the database
 * notices with the restore outcome.
 */
#include "app/my_app.h"

#include "app/app_router.h"
#include "app/app_routes.h"
#include "app/database_notices.h"
#include "data/database/app_database.h"
#include "features/printer_setup/bloc/printer_bloc.h"
#include "features/setup/domain/setup_repository.h"
#include "shared/time/clock.h"
#include "shared/ui/app_snackbar.h"

#include <QIcon>
#include <QStackedWidget>
#include <QVBoxLayout>

// _window is declared before _pages, so _window.get() is already valid when _pages is given it as
// parent here.
MyApp::MyApp(ServiceLocator& registry, QObject* parent)
    : QObject(parent)
    , _blocs(registry)
    , _window(std::make_unique<QWidget>())
    , _pages(new QStackedWidget(_window.get()))
{
    _window->setObjectName(QStringLiteral("mainWindow"));
    _window->setWindowTitle(QStringLiteral("TavrinTillora"));
    _window->setWindowIcon(QIcon(QStringLiteral(":/icons/tillora.png")));
    _window->resize(1280, 800);
    auto* layout = new QVBoxLayout(_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_pages);
    _databaseNotices = new DatabaseNotices(registry.get<AppDatabase>(), registry.get<Clock>(),
                                           _window.get(), layout, this);
    AppSnackbar::setHost(_window.get());
    // Printer setup reconnects the saved printer as soon as anything asks for it.
    _blocs.onCreated<PrinterBloc>([](PrinterBloc& bloc) { bloc.add(PrinterEvent::Started{}); });

    // The lambda holds its own copy of the repository handle, so the router can ask whether setup
    // is completed whenever it calls it.
    auto setupRepository = registry.get<SetupRepository>();
    _router = new AppRouter([setupRepository] { return setupRepository->isSetupCompleted(); },
                            _pages, this);
    // The routes are set after the router exists because buildAppRoutes is handed the router
    // itself.
    _router->setRoutes(buildAppRoutes(_blocs, *_router));
}

MyApp::~MyApp() = default;

void MyApp::start(WindowMode mode, const std::optional<QString>& restoreOutcome)
{
    _router->go(QStringLiteral("/"));
    showWindowIn(*_window, mode);
    _databaseNotices->start(restoreOutcome);
}
