#pragma once

// The print library: slips, reports and labels drawn through the system's printers.
// The program calls this once at start-up; it gives the core's printing its drawing
// (see DrawnPrinting.h). Until drawn slips exist it installs nothing, and a link that is
// not printed direct to its port is refused with a message naming the printer.
void InstallDrawnPrinting();
