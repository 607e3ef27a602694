// The registry: keys and values kept for each user in a text file in the registry editors' format.
#pragma once

#include "platform/types.h"

using REGSAM = DWORD;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000002u)))

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_OUTOFMEMORY = 14;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_INVALID_DATA = 13;
inline constexpr LONG ERROR_DISK_FULL = 112;

// Opens `subKey` under `root`, creating it (and its parents) when missing. `disposition`, when
// given, says which. Returns ERROR_SUCCESS and the key in `result`.
LONG RegCreateKeyExW(HKEY root, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                     REGSAM access, LPSECURITY_ATTRIBUTES security, PHKEY result,
                     LPDWORD disposition);

// Reads value `name`. With `data`, *dataSize is the buffer's size in bytes: a value that does
// not fit fails with ERROR_MORE_DATA and copies nothing. *dataSize becomes the value's size and
// *type its type (either may be NULL). `reserved` must be NULL.
LONG RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize);

// Writes value `name` of `type` with `size` bytes and commits it to the file at once.
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);

// Closes a key opened by RegCreateKeyExW.
LONG RegCloseKey(HKEY key);

namespace platform {

// Not a call of the device: for a program that finds its own values in the hive unusable (a
// record of another version, cut short) and is about to replace them. Keeps the hive file that
// `key` lives in aside exactly as a damaged one is (registry.reg.bad, then .bad.1 ... .bad.9,
// with the same warning, saying `reason`); the store then starts empty. Returns ERROR_SUCCESS
// (also when there is no file), or ERROR_INVALID_DATA when the file cannot be moved: it is left
// untouched, and every later call on it fails with ERROR_INVALID_DATA while it holds the same
// text, so that nothing replaces it.
LONG KeepHiveAside(HKEY key, const char* reason);

}  // namespace platform
