// The help page's pictures as the repository holds them (resources/data/help), to hold them to
// what the board draws.
#pragma once

#include <string>

#include "platform/backend/sdl/desktop_icon.h"
#include "platform/internal/surface.h"
#include "tests/support/scratch.h"

namespace game_test {

// The help picture `name` (help/<name>, a PNG) as 0xAARRGGBB pixels; empty when unreadable.
// The folder is the build's DRAVIK_HELP_PICTURES.
inline platform::Surface HelpPicture(const std::string& name) {
  const std::string bytes = test_support::ReadFile(std::string(DRAVIK_HELP_PICTURES) + "/" + name);
  return platform::DecodeIconPng(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 bytes.size());
}

}  // namespace game_test
