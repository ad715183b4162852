#pragma once

#include <QString>

// The folder of the running program (the current folder when there is no application
// object). A build folder keeps the shop's shipped files beside the program.
QString ProgramFolder();

// "share/trelvo" of the tree the program is installed in, reached from the program's own
// folder ("bin/../share/trelvo"), so that an installed tree works wherever it was put.
QString InstalledDataFolder(const QString &programFolder = ProgramFolder());

// The folder beside the program where it may keep files of its own (the board's column
// layout, error reports): the program's folder when the program runs from a build folder,
// empty when it runs from an installed tree, whose folders belong to the package manager.
QString ProgramWritableFolder(const QString &programFolder = ProgramFolder());
