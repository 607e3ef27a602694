// The device's string helpers: wsprintfW and the lstr* family, on UTF-16 text.
#pragma once

#include <cstdarg>

#include "platform/types.h"

// Formats into `out` as the device does: %d and %i (signed), %u, %x and %X (unsigned hex),
// %s (a WCHAR string; NULL prints "(null)"), %hs or %S (a char string), %c (a WCHAR), %%;
// flags '-' (left align), '0' (pad with zeros), '#' (0x before hex); a width; a precision
// (at most that many units of a string, at least that many digits of a number); the size
// prefixes l and h. Writes at most 1023 units and a terminating null (1024 in all) and returns
// the number of units written without the null.
int wsprintfW(LPWSTR out, LPCWSTR format, ...);
// wsprintfW with its arguments already gathered.
int wvsprintfW(LPWSTR out, LPCWSTR format, va_list args);

// Length of a null-terminated string in units; 0 for NULL.
int lstrlenW(LPCWSTR text);
// Copies `source` with its null into `dest`; returns `dest`.
LPWSTR lstrcpyW(LPWSTR dest, LPCWSTR source);
// Copies at most count - 1 units of `source` and a null into `dest`; returns `dest`
// (count <= 0 copies nothing).
LPWSTR lstrcpynW(LPWSTR dest, LPCWSTR source, int count);
// Appends `source` to `dest`; returns `dest`.
LPWSTR lstrcatW(LPWSTR dest, LPCWSTR source);
// Compares unit by unit: negative, 0 or positive. NULL compares as the empty string.
int lstrcmpW(LPCWSTR a, LPCWSTR b);
// As lstrcmpW, ignoring the case of Latin letters (ASCII and Latin-1).
int lstrcmpiW(LPCWSTR a, LPCWSTR b);
