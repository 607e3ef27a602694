// The device's registry functions, kept in the user's hive file.
//
// Every handle remembers the file it was opened on. Each call reads that file afresh, so what
// another handle, another run of the game or an editor wrote is always seen; the parsed hive
// of the last text read stays in memory and is parsed again only when the text has changed.
// A write changes a copy of the hive and commits the whole file; memory follows only on success.
#include "platform/registry.h"

#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/registry_file.h"
#include "platform/core/utf.h"

namespace platform::registry {
namespace {

struct OpenKey {
  HiveLocation location;
  std::string path;  // full path from the root, e.g. "HKEY_CURRENT_USER\Software\Ostrel\Dravik"
};

struct Store {
  std::mutex lock;
  std::map<uintptr_t, OpenKey> keys;
  uintptr_t nextHandle = 0x1000;  // handles are never used twice, so a stale one stays invalid
  bool cached = false;
  std::string file;
  std::optional<std::string> text;  // the file's text that `hive` was read from; nullopt: none
  Hive hive;
  // A file that had to be kept aside but could not be moved, with the text it held then: it
  // may not be replaced while it still holds that text.
  std::string heldFile;
  std::optional<std::string> heldText;
  std::set<std::string> swept;  // the files whose stale temporaries were removed in this run
};

Store& TheStore() {
  static Store store;
  return store;
}

uintptr_t HandleValue(HKEY key) { return reinterpret_cast<uintptr_t>(key); }

// The name of a root key as the file spells it, or null for a handle that is no root. The
// machine-wide roots are sections of the same user file: this device has one user.
const char* RootName(HKEY key) {
  if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (key == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  return nullptr;
}

// The UTF-8 form of a key or value name; nullopt for an empty name, an unpaired surrogate or
// a line break (a line of the file cannot carry one).
std::optional<std::string> NameFrom(LPCWSTR name) {
  if (name == nullptr || name[0] == 0) return std::nullopt;
  std::optional<std::string> text = Utf16ToUtf8(DeviceString(name));
  if (!text || text->find_first_of("\r\n") != std::string::npos) return std::nullopt;
  return text;
}

// The key behind `handle`: an open key, or a root key in the current environment's file.
// Returns ERROR_SUCCESS, ERROR_INVALID_HANDLE, or ERROR_FILE_NOT_FOUND when the user has no
// data folder.
LONG Resolve(const Store& store, HKEY handle, OpenKey& key) {
  if (const char* rootName = RootName(handle)) {
    std::optional<HiveLocation> location = LocateHive();
    if (!location) return ERROR_FILE_NOT_FOUND;
    key.location = std::move(*location);
    key.path = rootName;
    return ERROR_SUCCESS;
  }
  const auto open = store.keys.find(HandleValue(handle));
  if (open == store.keys.end()) return ERROR_INVALID_HANDLE;
  key = open->second;
  return ERROR_SUCCESS;
}

// A sub-key path is one or more non-empty names joined by backslashes.
bool IsKeyPath(const std::string& path) {
  return path.front() != '\\' && path.back() != '\\' && path.find("\\\\") == std::string::npos;
}

// Brings the store's hive up to date with `file`.
LONG Refresh(Store& store, const std::string& file) {
  // Once a run, at the first look at a file: a save killed before its rename left its
  // temporary file behind, which nothing else would ever remove.
  if (store.swept.insert(file).second) RemoveStaleTemporaries(file);
  std::optional<std::string> text;
  bool tooLarge = false;
  if (const LONG error = ReadHiveFile(file, text, tooLarge); error != ERROR_SUCCESS) return error;
  if (tooLarge) {
    // Far larger than any hive the game writes: damage, moved aside like any other.
    const ParseError damage{0, "larger than " + std::to_string(kMaxHiveBytes) + " bytes"};
    if (const LONG error = MoveDamagedHiveAside(file, damage); error != ERROR_SUCCESS) return error;
  }
  if (text && store.heldFile == file && store.heldText == text) return ERROR_INVALID_DATA;
  if (store.cached && store.file == file && store.text == text) return ERROR_SUCCESS;
  store.cached = false;
  Hive hive;
  if (text) {
    ParseError parseError;
    if (std::optional<Hive> parsed = ParseHive(*text, parseError)) {
      hive = std::move(*parsed);
    } else {
      if (const LONG error = MoveDamagedHiveAside(file, parseError); error != ERROR_SUCCESS) {
        return error;
      }
      text.reset();
    }
  }
  store.file = file;
  store.text = std::move(text);
  store.hive = std::move(hive);
  store.cached = true;
  return ERROR_SUCCESS;
}

// Writes `hive` (the store's hive with one change) to the file at `location` and makes it the
// store's hive. A hive grown too large to be written back (the limit a read takes) would
// refuse every change from then on, so no progress could ever be saved again: the file is
// kept aside as a damaged one is and `fresh`, holding the change alone, is written instead.
// A change too large even alone is refused and nothing is moved.
LONG Commit(Store& store, const HiveLocation& location, Hive hive, Hive fresh) {
  std::string text = FormatHive(hive);
  if (text.size() > kMaxHiveBytes && store.text) {
    std::string freshText = FormatHive(fresh);
    if (freshText.size() > kMaxHiveBytes) return ERROR_OUTOFMEMORY;
    const ParseError why{
        0, "too large to be written back with a change: " + std::to_string(text.size()) +
               " bytes, at most " + std::to_string(kMaxHiveBytes)};
    if (MoveDamagedHiveAside(location.file, why) != ERROR_SUCCESS) return ERROR_OUTOFMEMORY;
    store.cached = false;
    hive = std::move(fresh);
    text = std::move(freshText);
  }
  if (const LONG error = CommitHive(location, text); error != ERROR_SUCCESS) return error;
  store.file = location.file;
  store.text = std::move(text);
  store.hive = std::move(hive);
  store.cached = true;
  return ERROR_SUCCESS;
}

}  // namespace
}  // namespace platform::registry

using platform::registry::OpenKey;
using platform::registry::Store;

LONG RegCreateKeyExW(HKEY root, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY result, LPDWORD disposition) {
  namespace registry = platform::registry;
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  Store& store = registry::TheStore();
  std::lock_guard<std::mutex> guard(store.lock);

  OpenKey key;
  if (const LONG error = registry::Resolve(store, root, key); error != ERROR_SUCCESS) return error;
  const std::optional<std::string> name = registry::NameFrom(subKey);
  if (!name || !registry::IsKeyPath(*name)) return ERROR_INVALID_PARAMETER;
  key.path += "\\" + *name;

  if (const LONG error = registry::Refresh(store, key.location.file); error != ERROR_SUCCESS) {
    return error;
  }
  const bool exists = registry::KeyExists(store.hive, key.path);
  if (!exists) {
    registry::Hive changed = store.hive;
    registry::AddKey(changed, key.path);
    registry::Hive fresh;
    registry::AddKey(fresh, key.path);
    if (const LONG error =
            registry::Commit(store, key.location, std::move(changed), std::move(fresh));
        error != ERROR_SUCCESS) {
      return error;
    }
  }
  const uintptr_t handle = store.nextHandle;
  store.nextHandle += 0x10;
  store.keys.emplace(handle, std::move(key));
  *result = reinterpret_cast<HKEY>(handle);
  if (disposition != nullptr) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY handle, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  namespace registry = platform::registry;
  Store& store = registry::TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  OpenKey open;
  if (const LONG error = registry::Resolve(store, handle, open); error != ERROR_SUCCESS)
    return error;
  if (reserved != nullptr || (data != nullptr && dataSize == nullptr))
    return ERROR_INVALID_PARAMETER;
  const std::optional<std::string> valueName = registry::NameFrom(name);
  if (!valueName) return ERROR_INVALID_PARAMETER;
  if (const LONG error = registry::Refresh(store, open.location.file); error != ERROR_SUCCESS) {
    return error;
  }
  const registry::Key* key = registry::FindKey(store.hive, open.path);
  const registry::Value* value = key == nullptr ? nullptr : registry::FindValue(*key, *valueName);
  if (value == nullptr) return ERROR_FILE_NOT_FOUND;

  const auto size = static_cast<DWORD>(value->data.size());
  if (type != nullptr) *type = value->type;
  if (data != nullptr) {
    if (*dataSize < size) {
      *dataSize = size;
      return ERROR_MORE_DATA;
    }
    if (size > 0) std::memcpy(data, value->data.data(), size);
  }
  if (dataSize != nullptr) *dataSize = size;
  return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY handle, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  namespace registry = platform::registry;
  Store& store = registry::TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  OpenKey key;
  if (const LONG error = registry::Resolve(store, handle, key); error != ERROR_SUCCESS)
    return error;
  const std::optional<std::string> valueName = registry::NameFrom(name);
  if (!valueName || (data == nullptr && size > 0)) return ERROR_INVALID_PARAMETER;
  if (const LONG error = registry::Refresh(store, key.location.file); error != ERROR_SUCCESS) {
    return error;
  }
  registry::Hive changed = store.hive;
  // A key removed behind the handle's back comes back with the value.
  registry::SetValue(registry::AddKey(changed, key.path), *valueName, type,
                     std::vector<BYTE>(data, data + size));
  registry::Hive fresh;
  registry::SetValue(registry::AddKey(fresh, key.path), *valueName, type,
                     std::vector<BYTE>(data, data + size));
  return registry::Commit(store, key.location, std::move(changed), std::move(fresh));
}

LONG RegCloseKey(HKEY handle) {
  namespace registry = platform::registry;
  if (registry::RootName(handle) != nullptr) return ERROR_SUCCESS;
  Store& store = registry::TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  return store.keys.erase(registry::HandleValue(handle)) == 1 ? ERROR_SUCCESS
                                                              : ERROR_INVALID_HANDLE;
}

LONG platform::KeepHiveAside(HKEY handle, const char* reason) {
  namespace registry = platform::registry;
  Store& store = registry::TheStore();
  std::lock_guard<std::mutex> guard(store.lock);
  OpenKey key;
  if (const LONG error = registry::Resolve(store, handle, key); error != ERROR_SUCCESS)
    return error;
  if (const LONG error = registry::Refresh(store, key.location.file); error != ERROR_SUCCESS) {
    return error;
  }
  if (!store.text) return ERROR_SUCCESS;
  const registry::ParseError why{0, reason == nullptr ? "unusable" : reason};
  if (registry::MoveDamagedHiveAside(key.location.file, why) != ERROR_SUCCESS) {
    store.heldFile = key.location.file;
    store.heldText = store.text;
    return ERROR_INVALID_DATA;
  }
  // The file is gone: the next call reads the store afresh, empty.
  store.cached = false;
  return ERROR_SUCCESS;
}
