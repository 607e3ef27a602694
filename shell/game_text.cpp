// The message boxes' texts, from the game's string table.
#include "shell/game_text.h"

#include "platform/resources.h"
#include "shell/app_globals.h"

LPCWSTR LoadGameText(UINT id, WCHAR* buffer) {
  buffer[0] = 0;
  LoadStringW(globals.hInstance, id, buffer, GAME_TEXT_LENGTH);
  return buffer;
}
