// Starting programs and opening documents through the Windows shell, for the host files that
// cannot meet <windows.h>.
#pragma once

#include <string>
#include <vector>

namespace platform::win32 {

// ShellExecuteExW's "open" of argv[0] (UTF-8) with the rest as its parameters, each quoted as
// the program's command line expects: a program is started, a document (a page) opened in the
// program the user chose for it. Returns the started process's id, 0 when the shell handed
// the document to a program already running, -1 when nothing was opened.
int ShellOpen(const std::vector<std::string>& argv);

}  // namespace platform::win32
