/*
 * Tests the board grid's column layout and where it is kept. It covers the default column list,
 * the parsing of saved layout text with its repair rules, and a store that writes the layout to an
 * INI file. The store uses the program's folder, or the user's folder when the program's cannot be
 * used. The text format puts ";;" between columns and a tab between each column's field name,
 * width and title.
 */
#include "board/GridLayoutStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Turns a layout into its field names in column order, so a test can compare the whole order as
// one comma-joined string.
QStringList Names(const TGridLayout &layout)
{
    QStringList names;
    for (const TGridColumn &c : layout.Columns())
        names << BoardFields::Name(c.field);
    return names;
}

TEST(GridLayout, TheDefaultListsElevenColumnsWithTheirTitlesAndWidths)
{
    const TGridLayout layout = TGridLayout::Default();
    EXPECT_EQ(Names(layout).join(u','),
              QStringLiteral("OrderNum,Lapsed,Assigned,TimeSinceDeparted,DriverName,GridRef,NotifyName,Flat,Address2,streetname,Customer"));
    EXPECT_EQ(layout.Columns().front(), (TGridColumn{TBoardField::OrderNum, 4, QStringLiteral("Ord #")}));
    EXPECT_EQ(layout.Columns().back(), (TGridColumn{TBoardField::Customer, 10, QStringLiteral("Cashier")}));
    EXPECT_EQ(layout.Columns()[4], (TGridColumn{TBoardField::DriverName, 10, QStringLiteral("Driver")})) << "who took an order";
}

TEST(GridLayout, ASavedLayoutKeepsItsOrderAndGetsTheMissingDefaultColumns)
{
    // Five entries: a repeated telephone, an unknown field and a width that is not a number. Field
    // names match without regard to case, since NOTIFYNAME comes back as NotifyName.
    const TGridLayout layout = TGridLayout::Parse(
        QStringLiteral("telephone\t12\tPhone;;NOTIFYNAME\t20\tName;;Nonsense\t3\tX;;OrderNum\tabc\tOrder;;telephone\t5\tAgain"));
    const QStringList names = Names(layout);
    EXPECT_EQ(names.mid(0, 3).join(u','), QStringLiteral("telephone,NotifyName,OrderNum")) << "unknown and repeated fields dropped";
    // The three saved columns that were kept, plus the nine default columns the text did not name,
    // make twelve.
    EXPECT_EQ(names.size(), 12) << names.join(u',').toStdString();
    EXPECT_EQ(layout.Columns()[0], (TGridColumn{TBoardField::telephone, 12, QStringLiteral("Phone")}));
    EXPECT_EQ(layout.Columns()[2], (TGridColumn{TBoardField::OrderNum, 4, QStringLiteral("Order")})) << "a bad width takes the default";
    // Text written by ToText must parse back to an equal layout, so saving and loading lose
    // nothing.
    EXPECT_EQ(TGridLayout::Parse(layout.ToText()), layout);
}

TEST(GridLayoutStore, TheLayoutIsWrittenToTrevloIniAndReadBack)
{
    QTemporaryDir dir;
    // Only the program folder is created here; the user folder is left for the store to deal with.
    const QString program = dir.filePath(QStringLiteral("bin")), user = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(program);
    const TGridLayoutStore store(program, user);
    EXPECT_EQ(store.Path(), QDir(program).filePath(QStringLiteral("Trevlo.INI"))) << "beside the program";
    EXPECT_EQ(store.Read(), TGridLayout::Default()) << "nothing saved yet";

    TGridLayout layout = TGridLayout::Parse(QStringLiteral("NotifyName\t20\tName, first;;OrderNum\t6\tOrd #"));
    // GridRef is not in the parsed text and comes from the default columns added to it. Changing
    // its width checks that added columns are saved as well.
    layout.SetWidth(TBoardField::GridRef, 9);
    ASSERT_TRUE(store.Write(layout));
    EXPECT_EQ(store.Read(), layout);
    QFile ini(store.Path());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[Grid]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(";;"))) << text.toStdString();

    // When the program folder does not exist, the store falls back to the user folder. This test
    // never created that folder, yet Write and Read must still succeed there.
    const TGridLayoutStore noProgramFolder(dir.filePath(QStringLiteral("missing")), user);
    EXPECT_EQ(noProgramFolder.Path(), QDir(user).filePath(QStringLiteral("Trevlo.INI")))
        << "the user's folder when the program's cannot be written";
    ASSERT_TRUE(noProgramFolder.Write(layout));
    EXPECT_EQ(noProgramFolder.Read(), layout);
}

}  // namespace
