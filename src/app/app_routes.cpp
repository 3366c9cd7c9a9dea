/*
 * Builds the route table as RouteDefinition values whose build lambdas capture blocs and navigator
 * by reference, so both must outlive the table and every screen it makes. Each build asks AppBlocs
 * for its state machines only when the router shows the screen, so a machine is created on the
 * first screen that needs it and shared by later visits. Only /home has a key function, which lets
 * the router tell visits with different extras apart; the other routes ignore their extra.
 */
#include "app/app_routes.h"

#include "features/category/bloc/category_bloc.h"
#include "features/category/view/category_page.h"
#include "features/data_transfer/bloc/data_transfer_bloc.h"
#include "features/history/bloc/history_bloc.h"
#include "features/history/view/history_page.h"
#include "features/home/bloc/pos_bloc.h"
#include "features/home/view/home_page.h"
#include "features/home/view/home_route.h"
#include "features/printer_setup/bloc/printer_bloc.h"
#include "features/printer_setup/view/printer_setup_page.h"
#include "features/products/bloc/products_bloc.h"
#include "features/products/view/products_page.h"
#include "features/report/bloc/reports_bloc.h"
#include "features/report/view/reports_page.h"
#include "features/settings/bloc/settings_bloc.h"
#include "features/setup/bloc/setup_bloc.h"
#include "features/setup/view/setup_page.h"
#include "app/app_blocs.h"

RouteTable buildAppRoutes(AppBlocs& blocs, AppNavigator& navigator)
{
    // Asks the sales counter to reload its products and categories after a catalogue change.
    const std::function<void()> refreshCounter = [&blocs] {
        // Goes through blocs.get, so if no screen has shown the counter yet its PosBloc is created
        // here, runs any onCreated hook, and then receives the event.
        blocs.get<PosBloc>().add(PosEvent::Refreshed{});
    };
    return {
        // The start location: an empty placeholder that the redirect always moves on from.
        RouteDefinition{
            .location = QStringLiteral("/"), .insideShell = false, .build = {}, .key = {}},
        RouteDefinition{.location = QStringLiteral("/setup"),
                        .insideShell = false,
                        .build = [&blocs, &navigator](const QVariant&, QWidget* parent) -> QWidget* {
                            // Setup sits outside the shell, so its parent is the window's stacked
                            // host, and it gets only the setup machine and the navigator to move
                            // on when done.
                            return new SetupPage(blocs.get<SetupBloc>(), navigator, parent);
                        },
                        .key = {}},
        // The counter, opened on a past order when the history hands one over.
        RouteDefinition{.location = QStringLiteral("/home"),
                        .insideShell = true,
                        .build = [&blocs, &navigator](const QVariant& extra, QWidget* parent) -> QWidget* {
                            // The same extra passes through HomeRoute::orderToEdit here and
                            // through HomeRoute::key in the router, so the two together decide
                            // whether a visit with new extra builds a new page.
                            return new HomePage(blocs.get<PosBloc>(), blocs.get<SettingsBloc>(),
                                                blocs.get<DataTransferBloc>(), navigator, HomeRoute::orderToEdit(extra), parent);
                        },
                        .key = &HomeRoute::key},
        RouteDefinition{.location = QStringLiteral("/products"),
                        .insideShell = true,
                        .build = [&blocs, &navigator, refreshCounter](const QVariant&, QWidget* parent) -> QWidget* {
                            // Products and categories each get both catalogue machines plus their
                            // own copy of refreshCounter, so a change made on either screen can
                            // ask the counter to reload.
                            return new ProductsPage(blocs.get<ProductsBloc>(),
                                                    blocs.get<CategoryBloc>(), navigator,
                                                    refreshCounter, parent);
                        },
                        .key = {}},
        RouteDefinition{.location = QStringLiteral("/categories"),
                        .insideShell = true,
                        .build = [&blocs, refreshCounter](const QVariant&, QWidget* parent) -> QWidget* {
                            // The mirror of the products screen: its own machine first, the other
                            // catalogue machine second.
                            return new CategoryPage(blocs.get<CategoryBloc>(),
                                                    blocs.get<ProductsBloc>(), refreshCounter,
                                                    parent);
                        },
                        .key = {}},
        RouteDefinition{.location = QStringLiteral("/history"),
                        .insideShell = true,
                        .build = [&blocs, &navigator](const QVariant&, QWidget* parent) -> QWidget* {
                            return new HistoryPage(blocs.get<HistoryBloc>(), navigator, parent);
                        },
                        .key = {}},
        RouteDefinition{.location = QStringLiteral("/report"),
                        .insideShell = true,
                        .build = [&blocs, &navigator](const QVariant&, QWidget* parent) -> QWidget* {
                            return new ReportsPage(blocs.get<ReportsBloc>(), navigator, parent);
                        },
                        .key = {}},
        RouteDefinition{.location = QStringLiteral("/printer-setup"),
                        .insideShell = true,
                        .build = [&blocs](const QVariant&, QWidget* parent) -> QWidget* {
                            // The printer screen needs neither the navigator nor refreshCounter,
                            // so it captures only blocs.
                            return new PrinterSetupPage(blocs.get<PrinterBloc>(), parent);
                        },
                        .key = {}},
    };
}
