// The registry's keys and values in memory, and their text form in the hive file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::registry {

struct Value {
  std::string name;  // UTF-8 as first written; empty only for a key's default value ("@")
  DWORD type = 0;
  std::vector<BYTE> data;
};

// One section of the file. A key whose only content is keys below it has no section of its
// own, as in the editors' exports: it exists because its children do.
struct Key {
  std::string path;  // UTF-8 full path from the root, e.g. "HKEY_CURRENT_USER\Software\Ostrel"
  std::vector<Value> values;  // in the order they were first written
};

struct Hive {
  std::vector<Key> keys;  // in file order; a new key goes last
};

// True when two key paths or value names are the same name, ASCII letters matched without
// regard to case as the device does.
bool SameName(std::string_view a, std::string_view b);

// The section of `path`, or null when the key has none.
Key* FindKey(Hive& hive, std::string_view path);
const Key* FindKey(const Hive& hive, std::string_view path);

// True when `path` has a section or some section lies below it.
bool KeyExists(const Hive& hive, std::string_view path);

// The section of `path`, added at the end when missing.
Key& AddKey(Hive& hive, std::string_view path);

// Removes the key `path` and every key below it.
void RemoveKey(Hive& hive, std::string_view path);

// The value `name` of `key`, or null.
const Value* FindValue(const Key& key, std::string_view name);

// Stores a value; one already there keeps its place and the spelling of its name.
void SetValue(Key& key, std::string_view name, DWORD type, std::vector<BYTE> data);

// Removes the value `name` of `key` when it is there.
void RemoveValue(Key& key, std::string_view name);

struct ParseError {
  size_t line = 0;  // 1-based line of the fault; 0 for the whole file (its size)
  std::string reason;
};

// Reads the text of a hive file ("REGEDIT4" or the version 5 header, sections, values as
// strings, dwords, hex and hex(N), continued lines, CRLF line ends). Fills `error` and returns
// nullopt when the text is not a hive.
std::optional<Hive> ParseHive(std::string_view text, ParseError& error);

// The text form of `hive`: "REGEDIT4", then each section with its values; byte values are
// wrapped 25 bytes a line with a trailing backslash.
std::string FormatHive(const Hive& hive);

}  // namespace platform::registry
