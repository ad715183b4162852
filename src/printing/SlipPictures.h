#pragma once

#include "base/ProgramFolders.h"

#include <QString>
#include <QStringList>

// Where the pictures of the drawn slip are found (the header, the special header, the
// footer, the survey and the coupons): "images" in the user's data folder, then beside the
// program (a build folder), then in the installed data folder. The first folder that holds
// a name decides, so a shop's own picture takes the place of a shipped one, and an empty
// file of that name leaves the picture out.
QStringList ImageFolders(const QString &programFolder = ProgramFolder());

// The file of the picture in the first of the folders that holds it; empty when none does.
// A name written with a folder (as Windows tills store coupons) is looked up by its file name.
QString FindImage(const QString &name, const QStringList &folders = ImageFolders());
