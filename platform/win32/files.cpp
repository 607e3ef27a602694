// Files and folders through the Windows API, with UTF-16 paths made from UTF-8 ones.
#include "platform/win32/files.h"

#include <windows.h>

// After <windows.h>, whose types they use.
#include <knownfolders.h>
#include <shlobj.h>

#include <atomic>
#include <string>

#include "platform/win32/wide.h"

namespace platform::win32 {
namespace {

FileError ErrorOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return FileError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return FileError::AccessDenied;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return FileError::OutOfMemory;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileError::DiskFull;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return FileError::Exists;
    default:
      return FileError::Other;
  }
}

bool IsLink(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0; }

// A name for the temporary file beside `path` that no other write of this process takes.
std::wstring TemporaryBeside(const std::wstring& path) {
  static std::atomic<unsigned> counter{0};
  return path + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(counter++);
}

FileError WriteAll(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    const DWORD want = data.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(data.size());
    DWORD written = 0;
    if (!::WriteFile(file, data.data(), want, &written, nullptr)) return ErrorOf(GetLastError());
    if (written == 0) return FileError::Other;
    data.remove_prefix(written);
  }
  return FileError::None;
}

}  // namespace

std::string EnvironmentFolder(const char* name) {
  const std::wstring wideName = Wide(name);
  const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  if (length == 0 || length >= size) return {};
  value.resize(length);
  // Absolute: a drive and a separator ("C:\...") or a share ("\\server\...").
  const bool drive =
      value.size() >= 3 && value[1] == L':' && (value[2] == L'\\' || value[2] == L'/');
  const bool share = value.size() >= 3 && value[0] == L'\\' && value[1] == L'\\';
  if (!drive && !share) return {};
  while (value.size() > 3 && (value.back() == L'\\' || value.back() == L'/')) value.pop_back();
  return Narrow(value);
}

std::string KnownFolderPath(KnownFolder folder) {
  const KNOWNFOLDERID& id =
      folder == KnownFolder::RoamingAppData ? FOLDERID_RoamingAppData : FOLDERID_LocalAppData;
  PWSTR path = nullptr;
  std::string result;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path)) && path != nullptr) {
    result = Narrow(path);
  }
  CoTaskMemFree(path);
  return result;
}

std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  return Narrow(path.substr(0, slash));
}

std::string ShortPath(const std::string& path) {
  const std::wstring wide = Wide(path);
  const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring shortName(size, L'\0');
  const DWORD length = GetShortPathNameW(wide.c_str(), shortName.data(), size);
  if (length == 0 || length >= size) return {};
  shortName.resize(length);
  return Narrow(shortName);
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileError MakeFolders(const std::string& folder) {
  const std::wstring path = WidePath(folder);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileError::None : FileError::NotFound;
  }
  const size_t slash = folder.find_last_of("\\/");
  // Not above a drive's root ("C:") or a share's name.
  if (slash != std::string::npos && slash > 2) {
    if (const FileError error = MakeFolders(folder.substr(0, slash)); error != FileError::None) {
      return error;
    }
  }
  if (CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) {
    return IsFolder(folder) ? FileError::None : FileError::NotFound;
  }
  return ErrorOf(GetLastError());
}

FileError ReadWholeFile(const std::string& path, std::string& data, size_t limit, bool& missing,
                        bool followLinks) {
  missing = false;
  data.clear();
  const DWORD flags = followLinks ? FILE_ATTRIBUTE_NORMAL : FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      missing = true;
      return FileError::None;
    }
    return ErrorOf(error);
  }
  // Only a file on a disk is read: not a pipe, a console or a device.
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
      (!followLinks && IsLink(information.dwFileAttributes))) {
    CloseHandle(file);
    return FileError::AccessDenied;
  }
  char buffer[65536];
  FileError result = FileError::None;
  while (data.size() <= limit) {
    const size_t room = limit + 1 - data.size();
    const DWORD want = static_cast<DWORD>(room < sizeof buffer ? room : sizeof buffer);
    DWORD got = 0;
    if (!::ReadFile(file, buffer, want, &got, nullptr)) {
      result = ErrorOf(GetLastError());
      break;
    }
    if (got == 0) break;
    data.append(buffer, got);
  }
  CloseHandle(file);
  return result;
}

FileError ReplaceWholeFile(const std::string& path, std::string_view data, bool flush) {
  const std::wstring target = WidePath(path);
  const std::wstring temporary = TemporaryBeside(target);
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ErrorOf(GetLastError());
  FileError error = WriteAll(file, data);
  if (error == FileError::None && flush && !FlushFileBuffers(file)) error = ErrorOf(GetLastError());
  if (!CloseHandle(file) && error == FileError::None) error = ErrorOf(GetLastError());
  if (error == FileError::None) {
    // ReplaceFileW keeps the old file's security and attributes. Without an old file, or when
    // it failed after moving the old one away, the rename alone puts the new one in place.
    const bool replaced = ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0;
    if (!replaced &&
        !MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | (flush ? MOVEFILE_WRITE_THROUGH : 0))) {
      error = ErrorOf(GetLastError());
    }
  }
  if (error != FileError::None) DeleteFileW(temporary.c_str());
  return error;
}

FileError RenameFile(const std::string& from, const std::string& to, bool replace) {
  if (MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                  (replace ? MOVEFILE_REPLACE_EXISTING : 0) | MOVEFILE_WRITE_THROUGH)) {
    return FileError::None;
  }
  return ErrorOf(GetLastError());
}

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
  entries.clear();
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((WidePath(folder) + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    EntryKind kind = EntryKind::File;
    if (IsLink(found.dwFileAttributes)) {
      kind = EntryKind::Other;
    } else if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      kind = EntryKind::Folder;
    }
    entries.push_back(FolderEntry{Narrow(name), kind});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return true;
}

bool RemoveFile(const std::string& path) { return DeleteFileW(WidePath(path).c_str()) != 0; }

bool EntryKindOf(const std::string& path, EntryKind& kind) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  if (IsLink(attributes)) {
    kind = EntryKind::Other;
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    kind = EntryKind::Folder;
  } else if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
    kind = EntryKind::Other;
  } else {
    kind = EntryKind::File;
  }
  return true;
}

}  // namespace platform::win32
