// The device's help viewer ("PegHelp.exe"): a help file from \Windows\ shown by the desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace platform {

// Whether `name` is a bare file name the viewer accepts: letters, digits, '.', '_' and '-'
// only, without "..". Spaces, quotes, ';' and separators are refused: it never reaches a
// shell, but a viewer must not be asked to open anything but a help file of the game.
bool IsHelpFileName(std::u16string_view name);

// The names the help file `name` ("X.htc") may have in `language`, the most fitting first:
// "X.pt-BR.htc", "X.pt.htc", then "X.htc" for Brazilian Portuguese (the tag before the last
// extension, LanguageTag's); `name` alone for a language without a tag.
std::vector<std::string> HelpFileNamesFor(const std::string& name, LANGID language);

// The page to show for the help file `name` of the data folder, in the thread's UI language
// (the first of HelpFileNamesFor that the data folder holds): the file itself when its name
// is HTML's and the data folder lies in the user's own folders; else a copy in the user's help
// cache (HelpCacheFolder) named with the extension ".html" (the desktop would not take ".htc"
// for HTML), beside copies of every file and folder of the data folder that the page links
// to. "" when the name is refused, the file is missing or the copy fails, with why in
// `problem`, in the player's words.
std::string PrepareHelpFile(std::u16string_view name, std::string& problem);

// Shows the help file `name` through the running back end (HelpViewerCommand of the page), no
// shell in between; false when nothing was started, after a box (caption "Help", no owner) that
// says why, as the device's viewer does when it cannot show a page.
bool ShowHelpFile(std::u16string_view name);

// The command that shows `page` in the desktop's browser: {"xdg-open", page} on Linux. Each
// host has its own.
std::vector<std::string> HelpViewerCommand(const std::string& page);

}  // namespace platform
