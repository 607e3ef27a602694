// The hive in the browser: one item of the page's local storage, written at once and kept
// across visits, read back exactly; a damaged hive is kept aside under its own name, and a hive
// the storage refuses is kept in the page's memory until a save gets it in. The page is told
// of both, for the player.
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/web/web_calls.h"
#include "platform/core/registry_file.h"
#include "platform/registry.h"

namespace platform::registry {
namespace {

const char kHiveItem[] = "dravik/registry.reg";

// The hive as the game last wrote it when the page's storage refused it (full, or not
// allowed): read back in the stored item's place for the rest of the visit, so the game goes
// on from what it could not save, while the item keeps the last hive that was saved. Every
// save writes it again; the first that gets in ends it.
std::optional<std::string>& Unsaved() {
  static std::optional<std::string> unsaved;
  return unsaved;
}

bool Exists(const std::string& name) { return dravik_web_storage_length(name.c_str()) >= 0; }

LONG WriteItem(const std::string& name, std::string_view text) {
  switch (dravik_web_storage_write(name.c_str(), reinterpret_cast<const uint8_t*>(text.data()),
                                   static_cast<int32_t>(text.size()))) {
    case 0:
      return ERROR_SUCCESS;
    case 1:
      return ERROR_DISK_FULL;
    default:
      return ERROR_ACCESS_DENIED;
  }
}

}  // namespace

// The page's storage belongs to its site, so the names need no folder of the user's.
std::optional<HiveLocation> LocateHive() { return HiveInFolder("dravik", '/'); }

LONG ReadHiveFile(const std::string& file, std::optional<std::string>& text, bool& tooLarge) {
  tooLarge = false;
  if (file == kHiveItem && Unsaved()) {
    text = Unsaved();
    return ERROR_SUCCESS;
  }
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
  if (length > 0 && dravik_web_storage_read(
                        file.c_str(), reinterpret_cast<uint8_t*>(content.data()), length) == 0) {
    return ERROR_ACCESS_DENIED;
  }
  text = std::move(content);
  return ERROR_SUCCESS;
}

// The page's storage has no links: the item is kept aside under its own name.
std::string DamagedHiveFile(const std::string& hive) { return hive; }

// Storage has no rename: the item is written under its new name, then the old one removed.
HiveMove MoveHiveFile(const std::string& from, const std::string& to, bool replace) {
  if (!replace && Exists(to)) return HiveMove::Taken;
  std::optional<std::string> text;
  bool tooLarge = false;
  // Too large to read back whole is kept aside as nothing: storage cannot hold two of it.
  if (ReadHiveFile(from, text, tooLarge) != ERROR_SUCCESS ||
      WriteItem(to, text.value_or(std::string())) != ERROR_SUCCESS) {
    return HiveMove::Failed;
  }
  dravik_web_storage_remove(from.c_str());
  dravik_web_notice(kWebNoticeKeptAside);
  return HiveMove::Moved;
}

// The page's storage takes each item whole, at once: a save cut off leaves no temporary.
void RemoveStaleTemporaries(const std::string& /*file*/) {}

LONG CommitHive(const HiveLocation& location, std::string_view text) {
  if (text.size() > kMaxHiveBytes) return ERROR_OUTOFMEMORY;
  // One synchronous write: the browser keeps either the old item or the new one, so a full
  // storage never loses the hive saved last.
  const LONG written = WriteItem(location.file, text);
  if (location.file != kHiveItem) return written;
  if (written == ERROR_SUCCESS) {
    Unsaved().reset();
    dravik_web_notice(kWebNoticeSaved);
  } else {
    Unsaved() = std::string(text);
    dravik_web_notice(written == ERROR_DISK_FULL ? kWebNoticeStorageFull
                                                 : kWebNoticeStorageRefused);
  }
  return written;
}

}  // namespace platform::registry
