// Short forms of the registry calls for tests: open a key, write and read whole values.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/registry.h"

namespace dravik_test {

struct StoredValue {
  DWORD type = 0;
  std::vector<BYTE> data;
  bool operator==(const StoredValue&) const = default;
};

// Opens (or creates) `path` under HKEY_CURRENT_USER; fails the test when that fails.
inline HKEY OpenUserKey(LPCWSTR path, DWORD* disposition = nullptr) {
  HKEY key = nullptr;
  const LONG result = RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS,
                                      nullptr, &key, disposition);
  EXPECT_EQ(result, ERROR_SUCCESS);
  return key;
}

inline LONG SetBytes(HKEY key, LPCWSTR name, DWORD type, const std::vector<BYTE>& data) {
  return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

inline LONG SetDword(HKEY key, LPCWSTR name, DWORD value) {
  return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                        sizeof value);
}

// The whole value `name`, asked for its size first; nullopt when the value is not there.
inline std::optional<StoredValue> ReadValue(HKEY key, LPCWSTR name) {
  StoredValue value;
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.data.resize(size);
  if (RegQueryValueExW(key, name, nullptr, &value.type, value.data.data(), &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  EXPECT_EQ(size, value.data.size());
  return value;
}

inline std::vector<BYTE> DwordBytes(DWORD value) {
  return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
          static_cast<BYTE>(value >> 24)};
}

// The REG_SZ bytes of `text`: UTF-16 little-endian with the terminating null.
inline std::vector<BYTE> StringBytes(std::u16string_view text) {
  std::vector<BYTE> bytes;
  for (char16_t unit : text) {
    bytes.push_back(static_cast<BYTE>(unit & 0xFF));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

}  // namespace dravik_test
