// The device's MessageBoxW: the window system's modal box, or a line on standard error.
#include <atomic>
#include <cstdio>
#include <string>

#include "platform/core/utf.h"
#include "platform/message_box.h"

namespace platform {
namespace {

std::atomic<MessageBoxHandler> installedHandler{nullptr};

// The answer of a box nobody can see: its first button.
int FirstButton(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_YESNO:
      return IDYES;
    default:
      return IDOK;
  }
}

}  // namespace

void SetMessageBoxHandler(MessageBoxHandler handler) { installedHandler.store(handler); }

}  // namespace platform

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  if (platform::MessageBoxHandler handler = platform::installedHandler.load()) {
    return handler(owner, text, caption, type);
  }
  const std::string line = platform::Utf16ToUtf8Lossy(platform::DeviceString(caption)) + ": " +
                           platform::Utf16ToUtf8Lossy(platform::DeviceString(text)) + "\n";
  std::fputs(line.c_str(), stderr);
  return platform::FirstButton(type);
}
