#include "BoardFixture.h"
#include "data/Schema.h"

#include <QCoreApplication>
#include <QElapsedTimer>

class ChangeWatch : public TBoardTest {
protected:
    // Runs the event loop until the board shows that order, for up to five seconds.
    bool WaitForOrder(qlonglong invoiceNum)
    {
        QElapsedTimer waited;
        waited.start();
        while (!Shown().contains(invoiceNum) && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return Shown().contains(invoiceNum);
    }
};
TRELVO_ENGINE_TEST_SUITE(ChangeWatch);

// On SQLite the file's data version, on PostgreSQL the tables' notices; the 10-second
// re-read stays stopped throughout.
TEST_P(ChangeWatch, AnUnchangedBoardReadsNoRowsAndAnotherStationsOrderArrivesByTheWatcherAlone)
{
    Schema::InstallChangeNotices(con);  // again, as the till simulator's seed does on a suite database
    AddOrder(1, Now - 20 * Minute, Now + 10 * Minute);
    TDispatchBoard &board = Board();
    board.FormShow();
    board.StartRefreshing();
    board.timerRefreshData.stop();
    ASSERT_EQ(Shown(), QList<qlonglong>{1});

    const qint64 read = board.RowsRead();
    AddOrder(2, Now - 5 * Minute, Now + 30 * Minute);  // the board's own connection: nothing to look for
    for (int tick = 0; tick < 3; ++tick) {
        board.timerWatchChangesTimer();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(board.RowsRead(), read) << "an unchanged board is not read again";
    EXPECT_EQ(Shown(), QList<qlonglong>{1});

    TAdoConnection till;
    till.SetConnectionString(ConnectionString());
    till.Open();
    writer = &till;
    AddOrder(3, Now - 2 * Minute, Now + 20 * Minute);
    ASSERT_TRUE(WaitForOrder(3)) << "another station's order reaches the board without the 10-second re-read";
    EXPECT_EQ(Shown(), (QList<qlonglong>{1, 3, 2}));

    const qint64 after = board.RowsRead();
    for (int tick = 0; tick < 3; ++tick) {
        board.timerWatchChangesTimer();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(board.RowsRead(), after) << "the change is read once";
}
