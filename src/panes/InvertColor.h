#pragma once

#include "TColor.h"

// The caption colour of a swatch: the plain complement of each of red, green
// and blue, top byte 0. No contrast is sought.
TColor InvertColor(TColor color);
