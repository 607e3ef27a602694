// The command bar's buttons: every record enabled, with no data and no string.
#include "shell/tool_buttons.h"

#include "resources/resource_ids.h"

namespace {
constexpr TBBUTTON Separator() { return TBBUTTON{0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, 0, 0}; }
constexpr TBBUTTON Button(int image, unsigned command) {
  return TBBUTTON{image, static_cast<int>(command), TBSTATE_ENABLED, TBSTYLE_BUTTON, 0, 0};
}
}  // namespace

const TBBUTTON ToolButtons[TOOL_BUTTON_COUNT] = {
    Separator(), Button(15, IDM_NEW),         Separator(), Button(16, IDM_STATISTICS),
    Separator(), Button(17, IDM_HIGH_SCORES), Separator(), Button(18, IDM_OPTIONS),
};
