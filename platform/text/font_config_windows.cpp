// fontconfig on Windows: fonts\fonts.conf beside the program (fontconfig finds it there by
// itself), with the font cache in the game's own folder of the user's local application data,
// %LOCALAPPDATA%\Dravik\fontconfig, which the uninstaller removes with the help copy.
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/text/font_config.h"
#include "platform/win32/files.h"

namespace platform::text {
namespace {

bool IsAscii(const std::string& text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out.push_back(c);
  }
  return out;
}

// The cache folder as fontconfig takes it. fontconfig opens files by the system's ANSI names
// while its configuration is UTF-8, so only an ASCII path means the same to both: a folder
// named otherwise is given by its short name, and when it has none, fontconfig's own cache
// under %LOCALAPPDATA%\fontconfig is used as before.
std::string CacheFolder() {
  std::string base = win32::EnvironmentFolder("LOCALAPPDATA");
  if (base.empty()) base = win32::KnownFolderPath(win32::KnownFolder::LocalAppData);
  if (base.empty()) return "LOCAL_APPDATA_FONTCONFIG_CACHE";
  const std::string folder = base + "\\Dravik\\fontconfig";
  if (IsAscii(folder)) return folder;
  if (win32::MakeFolders(folder) == win32::FileError::None) {
    const std::string shortName = win32::ShortPath(folder);
    if (!shortName.empty() && IsAscii(shortName)) return shortName;
  }
  return "LOCAL_APPDATA_FONTCONFIG_CACHE";
}

}  // namespace

bool StartFontconfig() {
  FcConfig* config = FcConfigCreate();
  if (config == nullptr) return false;
  // Read before fonts.conf, so the game's cache is the first named: the one fontconfig writes.
  const std::string cache =
      "<fontconfig><cachedir>" + XmlEscaped(CacheFolder()) + "</cachedir></fontconfig>";
  FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(cache.c_str()), FcTrue);
  // The default file, fonts.conf; without it fontconfig's own start (the system's fonts).
  if (FcConfigParseAndLoad(config, nullptr, FcTrue) != FcTrue) {
    FcConfigDestroy(config);
    return FcInit() == FcTrue;
  }
  const bool current = FcConfigBuildFonts(config) == FcTrue && FcConfigSetCurrent(config) == FcTrue;
  FcConfigDestroy(config);  // the current configuration holds its own reference
  return current;
}

}  // namespace platform::text
