// Starting fontconfig with the host's configuration, before the first font is looked for.
#pragma once

namespace platform::text {

// Loads the host's fontconfig configuration and its fonts and makes it fontconfig's current
// one; false when fontconfig could not start (then no font is found through it).
bool StartFontconfig();

}  // namespace platform::text
