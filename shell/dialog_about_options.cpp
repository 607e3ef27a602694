// The About box and the Options dialog.
#include "engine/record.h"
#include "platform/accessibility.h"
#include "platform/strings.h"
#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/dialogs.h"
#include "storage/read_aloud.h"

INT_PTR AboutDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    // The template says "Version 0.1"; the string table holds the version that ships.
    WCHAR version[60] = {};
    LoadStringW(globals.hInstance, IDS_VERSION, version, 60);
    SetDlgItemTextW(dialog, IDC_VERSION, version);
    return TRUE;
  }
  return EndOnOkOrCancel(dialog, message, wParam);
}

namespace {

// The shapes setting is shown at once: the board is repainted when it changed, and only then,
// so an OK that changes nothing repaints nothing, as before the setting existed.
void StoreShowShapes(int32_t checked) {
  const int32_t show = checked != 0 ? 1 : 0;
  if (show == globals.showShapes) return;
  globals.showShapes = show;
  if (globals.hwndMain != nullptr) InvalidateRect(globals.hwndMain, nullptr, FALSE);
}

BOOL ReadingAloud() {
  BOOL on = FALSE;
  SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0);
  return on != FALSE ? TRUE : FALSE;
}

// The read-aloud setting is the device's screen-reader setting from now on; it is saved only
// once the player has changed it, so a registry never chosen in stays as it was.
void StoreReadAloud(LRESULT checked) {
  const BOOL speak = checked != 0 ? TRUE : FALSE;
  if (speak == ReadingAloud() && globals.readAloud < 0) return;
  globals.readAloud = speak;
  SystemParametersInfoW(SPI_SETSCREENREADER, static_cast<UINT>(speak), nullptr, 0);
}

}  // namespace

void ApplySavedReadAloud() {
  const int32_t saved = LoadReadAloud();
  globals.readAloud = saved;
  // --speak and --no-speak win for the run they were given to.
  if (saved >= 0 && !platform::SpeechChosenOnCommandLine()) {
    SystemParametersInfoW(SPI_SETSCREENREADER, static_cast<UINT>(saved), nullptr, 0);
  }
}

INT_PTR OptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  // Without the record (the window closed under it) there is nothing to show or store.
  if (globals.gameState == nullptr) return EndOnOkOrCancel(dialog, message, wParam);
  GameState& state = *globals.gameState;
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageW(dialog, IDC_SOUND_EFFECTS, BM_SETCHECK, static_cast<WPARAM>(state.soundOn),
                        0);
    SendDlgItemMessageW(dialog, IDC_ANIMATE_MOVES, BM_SETCHECK,
                        static_cast<WPARAM>(state.animateMoves), 0);
    SendDlgItemMessageW(dialog, IDC_SHOW_SHAPES, BM_SETCHECK,
                        static_cast<WPARAM>(globals.showShapes != 0 ? 1 : 0), 0);
    SendDlgItemMessageW(dialog, IDC_READ_ALOUD, BM_SETCHECK, static_cast<WPARAM>(ReadingAloud()),
                        0);
    return TRUE;
  }
  // Only OK stores the boxes; Cancel, Escape and the close button leave the options.
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    state.animateMoves =
        static_cast<int32_t>(SendDlgItemMessageW(dialog, IDC_ANIMATE_MOVES, BM_GETCHECK, 0, 0));
    state.soundOn =
        static_cast<int32_t>(SendDlgItemMessageW(dialog, IDC_SOUND_EFFECTS, BM_GETCHECK, 0, 0));
    StoreShowShapes(
        static_cast<int32_t>(SendDlgItemMessageW(dialog, IDC_SHOW_SHAPES, BM_GETCHECK, 0, 0)));
    StoreReadAloud(SendDlgItemMessageW(dialog, IDC_READ_ALOUD, BM_GETCHECK, 0, 0));
  }
  return EndOnOkOrCancel(dialog, message, wParam);
}
