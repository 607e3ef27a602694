// Module resource tables: registration, strings, and FindResourceW for templates and pictures,
// each in the thread's UI language.
#include "platform/resources.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/module/resource_lookup.h"
#include "platform/module/shortcut_labels.h"

namespace platform {
namespace {

// What FindResourceW hands out: one record per table entry, kept for the rest of the run so
// that every HRSRC stays valid.
struct ResourceRecord {
  const void* payload = nullptr;
};

struct ModuleTables {
  std::mutex mutex;
  std::map<HINSTANCE, const ResourceTable*> tables;
  const ResourceTable* program = nullptr;  // ProgramResources, once its entry has run
  std::map<const void*, std::unique_ptr<ResourceRecord>> records;  // by table entry
  std::set<const void*> liveRecords;
};

ModuleTables& Modules() {
  static ModuleTables* modules = new ModuleTables;
  return *modules;
}

template <typename Entry>
const Entry* FindById(const Entry* entries, size_t count, UINT id) {
  if (entries == nullptr) return nullptr;
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].id == id) return &entries[i];
  }
  return nullptr;
}

int LoadModuleString(HINSTANCE instance, UINT id, LPWSTR buffer, int count);

HRSRC RecordFor(const void* entry, const void* payload) {
  ModuleTables& m = Modules();
  std::lock_guard lock(m.mutex);
  auto& slot = m.records[entry];
  if (!slot) {
    slot = std::make_unique<ResourceRecord>();
    m.liveRecords.insert(slot.get());
  }
  slot->payload = payload;
  return reinterpret_cast<HRSRC>(slot.get());
}

}  // namespace

void RegisterModuleResources(HINSTANCE instance, const ResourceTable* table) {
  SetStringLoader(&LoadModuleString);
  {
    ModuleTables& m = Modules();
    std::lock_guard lock(m.mutex);
    if (table == nullptr) {
      m.tables.erase(instance);
    } else {
      m.tables[instance] = table;
    }
  }
  gdi::ForgetDecodedPictures();
}

const ResourceTable* ModuleResources(HINSTANCE instance) {
  ModuleTables& m = Modules();
  std::lock_guard lock(m.mutex);
  const auto it = m.tables.find(instance);
  if (it != m.tables.end()) return it->second;
  // The program's own resources, when its resource script is linked in.
  if (instance == kOwnModule) return m.program;
  return nullptr;
}

ProgramResourcesEntry::ProgramResourcesEntry(const ResourceTable& table) {
  SetStringLoader(&LoadModuleString);
  ModuleTables& m = Modules();
  std::lock_guard lock(m.mutex);
  m.program = &table;
}

namespace gdi {

bool ResourceId(LPCWSTR name, UINT* id) {
  if (name == nullptr) return false;
  if (IS_INTRESOURCE(name)) {
    *id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    return true;
  }
  if (name[0] != u'#' || name[1] == 0) return false;
  UINT value = 0;
  for (LPCWSTR p = name + 1; *p != 0; ++p) {
    if (*p < u'0' || *p > u'9') return false;
    value = value * 10 + static_cast<UINT>(*p - u'0');
    if (value > 0xFFFF) return false;
  }
  *id = value;
  return true;
}

const ResourceBlob* FindBitmapBlob(HINSTANCE instance, LPCWSTR name) {
  UINT id = 0;
  const ResourceTable* table = ModuleResources(instance);
  if (table == nullptr || !ResourceId(name, &id)) return nullptr;
  return FindById(table->bitmaps, table->bitmapCount, id);
}

const ResourceBlob* FindIconBlob(HINSTANCE instance, LPCWSTR name) {
  UINT id = 0;
  const ResourceTable* table = ModuleResources(instance);
  if (table == nullptr || !ResourceId(name, &id)) return nullptr;
  return FindById(table->icons, table->iconCount, id);
}

}  // namespace gdi
}  // namespace platform

namespace platform {
namespace {

// LoadStringW over the module's tables, in the thread's UI language.
int LoadModuleString(HINSTANCE instance, UINT id, LPWSTR buffer, int count) {
  if (buffer == nullptr || count < 0) return 0;
  const ResourceTable* tables[3];
  const size_t tableCount = ModuleTablesFor(instance, LANG_NEUTRAL, tables);
  const StringResource* entry = nullptr;
  for (size_t t = 0; t < tableCount && entry == nullptr; ++t) {
    entry = FindById(tables[t]->strings, tables[t]->stringCount, id);
  }
  if (count == 0) {
    // No copy: the caller's slot receives a pointer to the resource's own text.
    if (entry == nullptr || entry->text == nullptr) return 0;
    const LPCWSTR text = entry->text;
    std::memcpy(buffer, &text, sizeof text);
    return static_cast<int>(std::char_traits<char16_t>::length(text));
  }
  buffer[0] = 0;
  if (entry == nullptr || entry->text == nullptr) return 0;
  // At most count - 1 units and the terminating null: a long string is cut.
  int copied = 0;
  while (copied < count - 1 && entry->text[copied] != 0) {
    buffer[copied] = entry->text[copied];
    ++copied;
  }
  buffer[copied] = 0;
  return copied;
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The resource `id` of kind `kind` in one table, or nullptr.
HRSRC FindInTable(const ResourceTable* table, UINT id, UINT kind) {
  switch (kind) {
    case 2: {  // RT_BITMAP: the BMP file image
      const ResourceBlob* blob = FindById(table->bitmaps, table->bitmapCount, id);
      return blob != nullptr ? RecordFor(blob, blob->data) : nullptr;
    }
    case 3:
    case 14: {  // RT_ICON, RT_GROUP_ICON: the icon's BMP file image
      const ResourceBlob* blob = FindById(table->icons, table->iconCount, id);
      return blob != nullptr ? RecordFor(blob, blob->data) : nullptr;
    }
    case 4: {  // RT_MENU: the MenuTemplate, with the shortcuts the host's keys give
      const MenuResource* menu = FindById(table->menus, table->menuCount, id);
      return menu != nullptr && menu->menu != nullptr ? RecordFor(menu, MenuForHost(menu->menu))
                                                      : nullptr;
    }
    case 5: {  // RT_DIALOG: the DialogTemplate itself
      const DialogResource* dialog = FindById(table->dialogs, table->dialogCount, id);
      return dialog != nullptr && dialog->dialog != nullptr ? RecordFor(dialog, dialog->dialog)
                                                            : nullptr;
    }
    default:
      return nullptr;
  }
}

}  // namespace
}  // namespace platform

HRSRC FindResourceExW(HINSTANCE instance, LPCWSTR type, LPCWSTR name, WORD language) {
  UINT id = 0;
  UINT kind = 0;
  if (!platform::gdi::ResourceId(name, &id) || !platform::gdi::ResourceId(type, &kind)) {
    return nullptr;
  }
  const ResourceTable* tables[3];
  const size_t tableCount = platform::ModuleTablesFor(instance, language, tables);
  for (size_t t = 0; t < tableCount; ++t) {
    if (HRSRC found = platform::FindInTable(tables[t], id, kind)) return found;
  }
  return nullptr;
}

HRSRC FindResourceW(HINSTANCE instance, LPCWSTR name, LPCWSTR type) {
  return FindResourceExW(instance, type, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HGLOBAL LoadResource(HINSTANCE /*instance*/, HRSRC resource) {
  if (resource == nullptr) return nullptr;
  platform::ModuleTables& m = platform::Modules();
  std::lock_guard lock(m.mutex);
  if (m.liveRecords.count(resource) == 0) return nullptr;
  // The data is read-only, as a module's resources are; the interface hands it out untyped.
  return const_cast<void*>(reinterpret_cast<const platform::ResourceRecord*>(resource)->payload);
}

LPVOID LockResource(HGLOBAL resource) { return resource; }
