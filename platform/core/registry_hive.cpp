// Lookup and change of keys and values in the in-memory hive.
#include <algorithm>
#include <utility>

#include "platform/core/registry_hive.h"

namespace platform::registry {
namespace {

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when `path` lies strictly below `parent`.
bool IsBelow(std::string_view path, std::string_view parent) {
  return path.size() > parent.size() + 1 && path[parent.size()] == '\\' &&
         SameName(path.substr(0, parent.size()), parent);
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

Key* FindKey(Hive& hive, std::string_view path) {
  for (Key& key : hive.keys) {
    if (SameName(key.path, path)) return &key;
  }
  return nullptr;
}

const Key* FindKey(const Hive& hive, std::string_view path) {
  return FindKey(const_cast<Hive&>(hive), path);
}

bool KeyExists(const Hive& hive, std::string_view path) {
  return std::any_of(hive.keys.begin(), hive.keys.end(), [&](const Key& key) {
    return SameName(key.path, path) || IsBelow(key.path, path);
  });
}

Key& AddKey(Hive& hive, std::string_view path) {
  if (Key* key = FindKey(hive, path)) return *key;
  hive.keys.push_back(Key{std::string(path), {}});
  return hive.keys.back();
}

void RemoveKey(Hive& hive, std::string_view path) {
  std::erase_if(hive.keys, [&](const Key& key) {
    return SameName(key.path, path) || IsBelow(key.path, path);
  });
}

const Value* FindValue(const Key& key, std::string_view name) {
  for (const Value& value : key.values) {
    if (SameName(value.name, name)) return &value;
  }
  return nullptr;
}

void SetValue(Key& key, std::string_view name, DWORD type, std::vector<BYTE> data) {
  for (Value& value : key.values) {
    if (SameName(value.name, name)) {
      value.type = type;
      value.data = std::move(data);
      return;
    }
  }
  key.values.push_back(Value{std::string(name), type, std::move(data)});
}

void RemoveValue(Key& key, std::string_view name) {
  std::erase_if(key.values, [&](const Value& value) { return SameName(value.name, name); });
}

}  // namespace platform::registry
