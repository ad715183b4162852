/*
 * Builds, in a temporary directory, an installed usr/bin with a share folder beside it and a
 * separate build folder. It then checks where data is looked up and where writing is allowed.
 */
#include "base/ProgramFolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProgramFolders, AnInstalledTreeKeepsItsDataInShareAndWritesNothingBesideTheProgram)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString installedBin = root.filePath(QStringLiteral("usr/bin"));
    const QString buildFolder = root.filePath(QStringLiteral("build/src"));
    ASSERT_TRUE(QDir().mkpath(installedBin) && QDir().mkpath(root.filePath(QStringLiteral("usr/share/trelvo"))));
    ASSERT_TRUE(QDir().mkpath(buildFolder));

    EXPECT_EQ(InstalledDataFolder(installedBin), root.filePath(QStringLiteral("usr/share/trelvo")));
    // An installed bin folder gives an empty writable folder, while a build folder is its own.
    EXPECT_EQ(ProgramWritableFolder(installedBin), QString());
    EXPECT_EQ(ProgramWritableFolder(buildFolder), buildFolder);
}
