// fontconfig on Linux and in the browser: the system's own configuration (the page's is in its
// memory), as every program there reads it.
#include <fontconfig/fontconfig.h>

#include "platform/text/font_config.h"

namespace platform::text {

bool StartFontconfig() { return FcInit() == FcTrue; }

}  // namespace platform::text
