// The device's programs and built-in libraries: CreateProcessW, LoadLibraryW, FreeLibrary.
#pragma once

#include "platform/types.h"

struct STARTUPINFOW {
  DWORD cb;
  LPWSTR lpReserved;
  LPWSTR lpDesktop;
  LPWSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  LPBYTE lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
using LPSTARTUPINFOW = STARTUPINFOW*;

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// Starts one of the device's programs. "PegHelp.exe" (the help viewer) is the only one: its
// command line is the bare name of a help file in \Windows\, which is shown by the desktop's
// viewer. Returns FALSE, and starts nothing, for any other program or a command line that is
// not such a name. The process information, when given, is filled with zeros (there is no
// handle to wait on); the started program is never waited for.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine,
                    LPSECURITY_ATTRIBUTES processAttributes, LPSECURITY_ATTRIBUTES threadAttributes,
                    BOOL inheritHandles, DWORD creationFlags, LPVOID environment,
                    LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation);

// Loads a built-in library of the device: "windows\pegcards.dll" (any case, either slash, with
// or without a leading slash) gives a non-null handle (the library exports nothing); any other
// name gives NULL.
HMODULE LoadLibraryW(LPCWSTR fileName);

// Releases a handle from LoadLibraryW: TRUE for such a handle, FALSE for anything else.
BOOL FreeLibrary(HMODULE module);
