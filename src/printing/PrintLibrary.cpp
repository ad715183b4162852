#include "PrintLibrary.h"

#include "DrawnPrinting.h"

void InstallDrawnPrinting()
{
}
