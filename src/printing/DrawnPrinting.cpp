/*
 * Keeps the installed drawing in one pointer, which is null until set.
 */
#include "DrawnPrinting.h"

namespace {
TDrawnPrinting *Installed = nullptr;
}

TDrawnPrinting *DrawnPrinting()
{
    return Installed;
}

void SetDrawnPrinting(TDrawnPrinting *drawing)
{
    Installed = drawing;
}
