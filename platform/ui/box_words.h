// The words on the device's message box buttons, in the thread's UI language.
#pragma once

#include "platform/resources.h"

namespace platform::ui {

enum class BoxWord { Ok, Cancel, Yes, No };

// `word` as the device writes it on a button in `language` (LANG_NEUTRAL: the thread's UI
// language), found by the language alone, whatever its country; English for a language the
// device does not carry.
const char16_t* BoxWordIn(BoxWord word, LANGID language);

}  // namespace platform::ui
