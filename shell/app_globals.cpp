// The one set of application-wide variables.
#include "shell/app_globals.h"

AppGlobals globals{};

void ResetAppGlobals() { globals = AppGlobals{}; }
