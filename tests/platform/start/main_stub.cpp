// A stand-in game for the tests of the platform's main(): it reports what it was given.
#include <cstdio>
#include <string>

#include "platform/core/utf.h"
#include "platform/gdi.h"
#include "platform/window.h"
#include "platform/winmain.h"

int WinMain(HINSTANCE, HINSTANCE previous, LPWSTR commandLine, int) {
  HDC screen = GetDC(nullptr);
  int bits = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  std::string line = platform::Utf16ToUtf8Lossy(platform::DeviceString(commandLine));
  std::printf("WinMain %dx%d %d bits previous=%s line=[%s]\n", GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN), bits, previous == nullptr ? "null" : "set",
              line.c_str());
  return 7;
}
