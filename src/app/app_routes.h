#pragma once

#include "app/route_table.h"

class AppBlocs;
class AppNavigator;

// The program's locations in the order the router holds them. Shell locations whose screens are
// not built yet show "Page not found" inside the shell.
RouteTable buildAppRoutes(AppBlocs& blocs, AppNavigator& navigator);
