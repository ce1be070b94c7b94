/*
 * Each channel becomes 255 minus itself, so 0 turns into 255.
 */
#include "InvertColor.h"

TColor InvertColor(TColor color)
{
    return rgbColor(255 - redOf(color), 255 - greenOf(color), 255 - blueOf(color));
}
