// The game's five dialog templates, for the resource script's table.
#pragma once

#include <cstddef>

#include "platform/resources.h"

// About (105), Options (113), Statistics (114), High Scores (125) and the name entry (126).
extern const DialogResource kGameDialogs[];
// The number of rows of kGameDialogs.
extern const size_t kGameDialogCount;
