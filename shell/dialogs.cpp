// Opening the game's dialogs from the module's templates, and their common closing test.
#include "shell/dialogs.h"

#include "shell/app_globals.h"

INT_PTR RunDialog(HWND owner, UINT templateId, DLGPROC procedure) {
  HRSRC found = FindResourceW(globals.hInstance, MAKEINTRESOURCEW(templateId), RT_DIALOG);
  if (found == nullptr) return -1;
  const auto* dialogTemplate =
      static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(globals.hInstance, found)));
  if (dialogTemplate == nullptr) return -1;
  return DialogBoxIndirectParamW(globals.hInstance, dialogTemplate, owner, procedure, 0);
}

INT_PTR EndOnOkOrCancel(HWND dialog, UINT message, WPARAM wParam) {
  if (message != WM_COMMAND) return FALSE;
  // The caption's OK button and Enter give IDOK; the close button and Escape give IDCANCEL.
  const unsigned id = LOWORD(wParam);
  if (id != static_cast<unsigned>(IDOK) && id != static_cast<unsigned>(IDCANCEL)) return FALSE;
  EndDialog(dialog, 0);
  return TRUE;
}
