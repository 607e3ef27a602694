// The help viewer: a checked help-file name, the page in place or copied as HTML with its
// pictures, and the desktop's viewer.
#include "platform/help/help_viewer.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/core/utf.h"
#include "platform/device_control.h"
#include "platform/help/help_files.h"
#include "platform/host/data_folder.h"
#include "platform/host/language.h"
#include "platform/message_box.h"

namespace platform {
namespace {

// Whether a browser takes `name` for an HTML page by its extension.
bool IsHtmlName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = name.substr(dot + 1);
  for (char& c : extension) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return extension == "html" || extension == "htm";
}

// The text of a box from UTF-8 that may hold a path of other bytes: those show as '?'.
std::u16string BoxText(const std::string& text) {
  if (std::optional<std::u16string> converted = Utf8ToUtf16(text)) return *converted;
  std::u16string plain;
  for (char c : text)
    plain.push_back(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'?');
  return plain;
}

}  // namespace

bool IsHelpFileName(std::u16string_view name) {
  if (name.empty() || name.find(u"..") != std::u16string_view::npos) return false;
  for (char16_t c : name) {
    bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                 c == u'.' || c == u'_' || c == u'-';
    if (!plain) return false;
  }
  return true;
}

std::vector<std::string> HelpFileNamesFor(const std::string& name, LANGID language) {
  const std::string tag = LanguageTag(language);
  if (tag.empty()) return {name};
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = name.size();
  const std::string stem = name.substr(0, dot);
  const std::string extension = name.substr(dot);
  std::vector<std::string> names{stem + "." + tag + extension};
  const size_t dash = tag.find('-');
  if (dash != std::string::npos) names.push_back(stem + "." + tag.substr(0, dash) + extension);
  names.push_back(name);
  return names;
}

std::string PrepareHelpFile(std::u16string_view name, std::string& problem) {
  if (!IsHelpFileName(name)) {
    problem = "it was asked for something that is not the name of a help file";
    return {};
  }
  const std::string plain(name.begin(), name.end());  // ASCII only, checked above
  const std::string folder = DataFolder();
  if (folder.empty()) {
    problem = "the game's data folder cannot be found";
    return {};
  }
  // The page in the player's language where the data folder holds it, else the one asked for.
  std::string chosen;
  std::vector<char> data;
  for (const std::string& candidate : HelpFileNamesFor(plain, GetThreadUILanguage())) {
    if (ReadHelpFile(folder + "/" + candidate, data)) {
      chosen = candidate;
      break;
    }
  }
  const std::string page = folder + "/" + chosen;
  if (chosen.empty()) {
    problem = "the help file " + folder + "/" + plain + " is missing or cannot be read";
    return {};
  }
  // In place, with its pictures beside it, when a browser takes it for HTML and can read it
  // there even when confined to the user's own folders.
  if (IsHtmlName(chosen) && IsInUsersOwnFolders(folder)) return page;

  const std::string target = HelpCacheFolder(problem);
  if (target.empty()) return {};
  // What the page shows goes with it, in the same places beside it. A picture that cannot be
  // copied leaves a gap in the page, not the player without help.
  for (const std::string& part : ReferencedNames(std::string_view(data.data(), data.size()))) {
    CopyHelpEntry(folder + "/" + part, target + "/" + part);
  }
  const size_t dot = chosen.rfind('.');
  const std::string stem =
      (dot == std::string::npos || dot == 0) ? chosen : chosen.substr(0, dot);
  const std::string copy = target + "/" + stem + ".html";
  if (!WriteHelpFile(copy, data)) {
    problem = "its copy " + copy + " cannot be written";
    return {};
  }
  return copy;
}

bool ShowHelpFile(std::u16string_view name) {
  Backend* backend = CurrentBackend();
  if (backend == nullptr) return false;
  std::string problem;
  const std::string copy = PrepareHelpFile(name, problem);
  if (!copy.empty()) {
    const std::vector<std::string> command = HelpViewerCommand(copy);
    const SpawnResult viewer = backend->Spawn(command);
    if (viewer.outcome == SpawnOutcome::Started) return true;
    // A viewer that ends with an error as it starts (a browser that refuses to run as root)
    // shows nothing either: the player is told, as when none can be started.
    problem = viewer.outcome == SpawnOutcome::NotStarted
                  ? "the desktop's viewer cannot be started"
                  : "the desktop's viewer (" + command[0] + ") ended at once with status " +
                        std::to_string(viewer.status);
  }
  // As the viewer does on the device, the player is told why, in a box of its own.
  const std::u16string text = BoxText("Help cannot be shown: " + problem + ".");
  MessageBoxW(nullptr, text.c_str(), u"Help", MB_OK | MB_ICONERROR);
  return false;
}

}  // namespace platform
