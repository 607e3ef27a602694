// Which font file draws a requested face: fontconfig's choice on the desktops, the page's own
// two fonts in the browser.
#pragma once

#include <string>

namespace platform::text {

// What the host made of one request (face name, bold, italic).
struct FontMatch {
  bool found = false;
  std::string file;
  int index = 0;
  bool bold = false;      // the face is bold, by its own design or by emboldening
  bool embolden = false;  // the file holds no bold face: make the strokes heavier ourselves
};

// The font for the face named `family` ("" for the default) at the weight and slant asked
// for; found is false when the host has none.
FontMatch MatchFont(const std::string& family, bool bold, bool italic);

}  // namespace platform::text
