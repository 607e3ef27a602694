// UTF-8 and the Windows API's UTF-16, for the files that include <windows.h>.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// `text` as UTF-16; broken UTF-8 becomes U+FFFD.
std::wstring Wide(std::string_view text);
// The path `path` for the Windows API: as UTF-16, every '/' made a '\'.
std::wstring WidePath(std::string_view path);
// `text` as UTF-8; a broken surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view text);

}  // namespace platform::win32
