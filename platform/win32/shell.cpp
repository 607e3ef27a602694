// ShellExecuteExW, and the quoting of a Windows command line.
#include "platform/win32/shell.h"

#include <windows.h>

// After <windows.h>, whose types they use.
#include <objbase.h>
#include <shellapi.h>

#include "platform/win32/wide.h"

namespace platform::win32 {
namespace {

// One argument as the C runtime's command-line parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(backslashes * 2, L'\\');
  quoted.push_back(L'"');
  return quoted;
}

}  // namespace

int ShellOpen(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  // The shell's handlers may use COM; its documentation asks for an apartment first.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const std::wstring file = WidePath(argv[0]);
  std::wstring parameters;
  for (size_t i = 1; i < argv.size(); ++i) {
    if (i > 1) parameters.push_back(L' ');
    // Parameters are the program's own: their slashes stay as they are.
    parameters += Quoted(Wide(argv[i]));
  }
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.nShow = SW_SHOWNORMAL;
  int result = -1;
  if (ShellExecuteExW(&info)) {
    result = 0;
    if (info.hProcess != nullptr) {
      result = static_cast<int>(GetProcessId(info.hProcess));
      CloseHandle(info.hProcess);
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return result;
}

}  // namespace platform::win32
