// A console program for the wine tests: starts a program in its own console, as a command
// prompt does, and on each line it reads presses Ctrl+C ("c") or Ctrl+Break ("b") in that
// console; it ends with the program's exit status once the program has ended.
//   console_ctrl.exe PROGRAM [ARGUMENTS...]
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The command line after this program's own name, as CreateProcessW takes it.
std::wstring CommandLineAfterOwnName() {
  const wchar_t* line = GetCommandLineW();
  bool quoted = false;
  for (; *line != L'\0' && (quoted || (*line != L' ' && *line != L'\t')); ++line) {
    if (*line == L'"') quoted = !quoted;
  }
  while (*line == L' ' || *line == L'\t') ++line;
  return line;
}

// Presses the key each line of standard input names, until it ends.
DWORD WINAPI PressOnEachLine(void*) {
  char line[64];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    const DWORD event = line[0] == 'b' ? CTRL_BREAK_EVENT : CTRL_C_EVENT;
    if (!GenerateConsoleCtrlEvent(event, 0)) {
      std::fprintf(stderr, "console_ctrl: no event sent (error %lu)\n", GetLastError());
    }
  }
  return 0;
}

}  // namespace

int main() {
  std::wstring command = CommandLineAfterOwnName();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "console_ctrl: cannot start the program (error %lu)\n", GetLastError());
    return 125;
  }
  // The presses are for the program: this one lets them pass.
  SetConsoleCtrlHandler(nullptr, TRUE);
  // Lines are read beside the wait, which ends this program once the other has ended.
  CreateThread(nullptr, 0, PressOnEachLine, nullptr, 0, nullptr);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 125;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
