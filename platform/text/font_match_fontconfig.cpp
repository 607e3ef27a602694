// Finding a font through fontconfig (Linux, Windows): the named face, else the system's
// sans-serif, at the weight and slant asked for.
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/text/font_config.h"
#include "platform/text/font_match.h"

namespace platform::text {

FontMatch MatchFont(const std::string& family, bool bold, bool italic) {
  // Started once, at the first font looked for.
  static const bool ready = StartFontconfig();
  FontMatch out;
  if (!ready) return out;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return out;
  // The named face first; a name the system lacks ("MS Sans Serif", "Tahoma") falls back to
  // the system's sans-serif, as the device's own fonts are.
  if (!family.empty()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return out;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
    out.found = true;
    out.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    out.embolden = bold && (embolden == FcTrue || weight < FC_WEIGHT_DEMIBOLD);
    out.bold = bold || weight >= FC_WEIGHT_DEMIBOLD;
  }
  FcPatternDestroy(match);
  return out;
}

}  // namespace platform::text

// GCC says __SANITIZE_ADDRESS__; clang (before 16) answers only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define DRAVIK_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DRAVIK_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(DRAVIK_ADDRESS_SANITIZER)
// fontconfig (2.14) loses a few bytes of its own while it reads its configuration files; with
// nothing of ours in that, the leak checker of a sanitized build is told to let it pass. Kept
// here, beside the first call into fontconfig, so every program that draws text links it. Weak:
// a program that needs a longer list defines its own, which must name fontconfig too.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}
#endif
