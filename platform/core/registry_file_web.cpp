// The hive in the browser: one item of the page's local storage, written at once and kept
// across visits, read back exactly; a damaged hive is kept aside under its own name.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/registry_file.h"
#include "platform/registry.h"
#include "platform/web/web_calls.h"

namespace platform::registry {
namespace {

bool Exists(const std::string& name) { return dravik_web_storage_length(name.c_str()) >= 0; }

LONG WriteItem(const std::string& name, std::string_view text) {
  switch (dravik_web_storage_write(name.c_str(), reinterpret_cast<const uint8_t*>(text.data()),
                                   static_cast<int32_t>(text.size()))) {
    case 0: return ERROR_SUCCESS;
    case 1: return ERROR_DISK_FULL;
    default: return ERROR_ACCESS_DENIED;
  }
}

}  // namespace

// The page's storage belongs to its site, so the names need no folder of the user's.
std::optional<HiveLocation> LocateHive() { return HiveLocation{"dravik", "dravik/registry.reg"}; }

LONG ReadHiveFile(const std::string& file, std::optional<std::string>& text, bool& tooLarge) {
  tooLarge = false;
  const int32_t length = dravik_web_storage_length(file.c_str());
  if (length == -1) {
    text.reset();
    return ERROR_SUCCESS;
  }
  if (length < 0) return ERROR_ACCESS_DENIED;
  if (static_cast<size_t>(length) > kMaxHiveBytes) {
    tooLarge = true;
    text.reset();
    return ERROR_SUCCESS;
  }
  std::string content(static_cast<size_t>(length), '\0');
  if (length > 0 &&
      dravik_web_storage_read(file.c_str(), reinterpret_cast<uint8_t*>(content.data()), length) == 0) {
    return ERROR_ACCESS_DENIED;
  }
  text = std::move(content);
  return ERROR_SUCCESS;
}

LONG MoveDamagedHiveAside(const std::string& file, const ParseError& error) {
  std::optional<std::string> text;
  bool tooLarge = false;
  LONG read = ReadHiveFile(file, text, tooLarge);
  // Too large to read back whole is kept aside as nothing: storage cannot hold two of it.
  std::string aside;
  LONG moved = read;
  if (read == ERROR_SUCCESS) {
    for (int kept = 0; kept < kKeptDamagedHives; ++kept) {
      aside = file + ".bad" + (kept == 0 ? "" : "." + std::to_string(kept));
      if (kept + 1 == kKeptDamagedHives || !Exists(aside)) break;
    }
    moved = WriteItem(aside, text.value_or(std::string()));
    if (moved == ERROR_SUCCESS) dravik_web_storage_remove(file.c_str());
  }
  const std::string where =
      error.line == 0 ? error.reason : "line " + std::to_string(error.line) + ": " + error.reason;
  if (moved != ERROR_SUCCESS) {
    std::fprintf(stderr, "registry: %s is damaged (%s) and cannot be moved aside; "
                 "it is left untouched\n", file.c_str(), where.c_str());
    return ERROR_INVALID_DATA;
  }
  std::fprintf(stderr, "registry: %s is damaged (%s); moved to %s, starting empty\n",
               file.c_str(), where.c_str(), aside.c_str());
  return ERROR_SUCCESS;
}

// The page's storage takes each item whole, at once: a save cut off leaves no temporary.
void RemoveStaleTemporaries(const std::string& /*file*/) {}

LONG CommitHive(const HiveLocation& location, std::string_view text) {
  if (text.size() > kMaxHiveBytes) return ERROR_OUTOFMEMORY;
  // One synchronous write: the browser keeps either the old item or the new one.
  return WriteItem(location.file, text);
}

}  // namespace platform::registry
