// The game's five dialogs and the one way they are opened.
#include "shell/dialogs.h"

// Filled in with the dialogs; until then no dialog can be created.
INT_PTR RunDialog(HWND, UINT, DLGPROC) { return -1; }
