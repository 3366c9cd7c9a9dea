#include "shared/routes/app_routes.h"

#include "features/setup/view/setup_page.h"
#include "shared/routes/app_blocs.h"

RouteTable buildAppRoutes(AppBlocs& blocs, AppNavigator& navigator)
{
    const auto shellRoute = [](const QString& location) {
        return RouteDefinition{.location = location, .insideShell = true, .build = {}, .key = {}};
    };
    return {
        // The start location: an empty placeholder that the redirect always moves on from.
        RouteDefinition{.location = QStringLiteral("/"), .insideShell = false, .build = {}, .key = {}},
        RouteDefinition{.location = QStringLiteral("/setup"),
                        .insideShell = false,
                        .build = [&blocs, &navigator](const QVariant&) -> QWidget* {
                            return new SetupPage(blocs.get<SetupBloc>(), navigator);
                        },
                        .key = {}},
        // The counter adds its builder here, with the key "edit-" + order id for an order
        // handed over for editing.
        shellRoute(QStringLiteral("/home")),
        shellRoute(QStringLiteral("/products")),
        shellRoute(QStringLiteral("/categories")),
        shellRoute(QStringLiteral("/history")),
        shellRoute(QStringLiteral("/report")),
        shellRoute(QStringLiteral("/printer-setup")),
    };
}
