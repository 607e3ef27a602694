// The terminal on Linux: a program inherits its starter's descriptors and signals already.
#include "platform/host/terminal.h"

namespace platform {

void JoinStartingTerminal() {}

}  // namespace platform
