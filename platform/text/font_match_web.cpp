// Finding a font in the browser: the page carries the two fonts the desktop's fontconfig picks
// for every face the game names (DejaVu Sans and its bold; none slanted), so it names them
// itself, without fontconfig and its configuration.
#include <string>

#include "platform/text/font_match.h"

namespace platform::text {

FontMatch MatchFont(const std::string&, bool bold, bool) {
  FontMatch match;
  match.found = true;
  match.file = bold ? "/usr/share/fonts/DejaVuSans-Bold.ttf" : "/usr/share/fonts/DejaVuSans.ttf";
  match.bold = bold;
  return match;
}

}  // namespace platform::text
