/*
 * Works the main board window on a SQLite database holding three orders, one of which the Not
 * Assigned view leaves out. The tests cover the window title and button panel, and keypad keys
 * that tag, move, switch views and quit. They also cover mouse tagging, row colours as the clock
 * moves, column widths kept in an INI file, and time columns that keep their text visible. Each
 * test gets a fresh window built on the fixture's connection. The layout store puts both of its
 * folders in a temporary directory, so no test sees another's INI file.
 */
#include "BoardFixture.h"

#include "board/FMain.h"
#include "support/StrictPrompts.h"
#include "support/WidgetChild.h"
#include "ui/KeypadDigits.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

class FormMain : public TBoardTest {
protected:
    void SetUp() override
    {
        TBoardTest::SetUp();
        AddOrder(1, Now - 30 * Minute, Now + 5 * Minute);
        AddOrder(2, Now - 30 * Minute, Now + 10 * Minute);
        // Order 3 takes a fourth time, and only two rows show in the Not Assigned view, so it is
        // the one that view leaves out.
        AddOrder(3, Now - 30 * Minute, Now + 15 * Minute, Now - Minute);
        OpenForm();
    }
    void TearDown() override
    {
        // The window is built on the fixture's connection, so it is destroyed before the base
        // tear-down.
        form.reset();
        TBoardTest::TearDown();
    }
    void OpenForm()
    {
        form = std::make_unique<TfrmMain>(con, TBoardSettings{}, Store());
        form->resize(1024, 740);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Both folders are the temporary directory, so a window reopened within one test reads the INI
    // file the previous window wrote.
    TGridLayoutStore Store() const { return TGridLayoutStore(m_dir.path(), m_dir.path()); }
    QTableView *Grid() const { return Child<QTableView>(*form, "gridInvoices"); }
    QString Header() const { return Child<QLabel>(*form, "pnlViewStatus")->text(); }
    // KeypadModifier marks the key as coming from the numeric keypad; plain digit keys are not
    // handled the same way.
    void Keypad(Qt::Key key) { QTest::keyClick(Grid(), key, Qt::KeypadModifier); }

    QTemporaryDir m_dir;
    std::unique_ptr<TfrmMain> form;
};

TEST_P(FormMain, ShowsTheVersionAndSevenButtonsOfOneSeventhInEitherView)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Invoice Allocation to Drivers. Version: ") + QStringLiteral(TRELVO_VERSION));
    EXPECT_EQ(Header(), QStringLiteral("Not Assigned"));
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
    for (int view = 0; view < 2; ++view) {
        const QWidget *panel = Child<QWidget>(*form, "PnlButtons");
        int visible = 0;
        for (const QPushButton *b : panel->findChildren<QPushButton *>()) {
            if (!b->isVisible())
                continue;
            ++visible;
            // Each visible button is one seventh of the panel's height, rounded; a 700-pixel
            // panel, for example, gives 100-pixel buttons.
            EXPECT_EQ(b->height(), qRound(panel->height() / 7.0)) << b->objectName().toStdString();
        }
        EXPECT_EQ(visible, 7);
        // Keypad 5 switches the view, so the second pass checks the other view's buttons.
        Keypad(Qt::Key_5);
    }
    EXPECT_EQ(Child<QPushButton>(*form, "BtnMark")->text(), QStringLiteral("Assign (4)"));
}

TEST_P(FormMain, KeypadKeysActOnTheBoardAndShowTheirKeyCode)
{
    Keypad(Qt::Key_2);
    // Keypad 2 moves to row 1 (invoice 2) and keypad 6 tags it; the label then shows the code of
    // the last key pressed.
    Keypad(Qt::Key_6);
    EXPECT_EQ(form->Board().Model().Tags().InOrder(), QList<qlonglong>{2});
    EXPECT_EQ(Child<QLabel>(*form, "lblKeyCode")->text(), QStringLiteral("102"));
    EXPECT_EQ(Grid()->currentIndex().row(), 1);
    Keypad(Qt::Key_8);
    EXPECT_EQ(Grid()->currentIndex().row(), 0);

    Keypad(Qt::Key_5);
    EXPECT_EQ(Header(), QStringLiteral("Already Assigned to Drivers"));
    EXPECT_EQ(Child<QPushButton>(*form, "BtnMark")->text(), QStringLiteral("Re-Assign\n(4)"));
    Keypad(Qt::Key_7);
    EXPECT_EQ(form->Board().Grouping().Count(), -1) << "no grouping in the Already Assigned view";
    QTest::keyClick(Grid(), Qt::Key_1);
    EXPECT_EQ(Grid()->currentIndex().row(), 0) << "typed digits do not search the rows";

    TStrictPrompts prompts;
    // Two answers are queued in order: the first quit is refused and the window stays, and the
    // second is accepted.
    prompts.ExpectMessage(QStringLiteral("Are you sure you want to quit?"), mrNo)
        .ExpectMessage(QStringLiteral("Are you sure you want to quit?"), mrYes);
    Keypad(Qt::Key_0);
    EXPECT_TRUE(form->isVisible());
    Keypad(Qt::Key_0);
    EXPECT_FALSE(form->isVisible());
}

TEST_P(FormMain, TheKeypadWorksTheBoardWithNumLockOff)
{
    // With Num Lock off the keypad sends navigation keys. The filter turns them back into the
    // digits noted beside each key, and it is removed at the end because it is installed on the
    // whole application.
    TKeypadDigits digits;
    qApp->installEventFilter(&digits);
    Keypad(Qt::Key_Down);   // 2
    Keypad(Qt::Key_Right);  // 6
    EXPECT_EQ(form->Board().Model().Tags().InOrder(), QList<qlonglong>{2});
    Keypad(Qt::Key_Up);  // 8
    EXPECT_EQ(Grid()->currentIndex().row(), 0);
    Keypad(Qt::Key_Clear);  // 5
    EXPECT_EQ(Header(), QStringLiteral("Already Assigned to Drivers"));
    qApp->removeEventFilter(&digits);
}

// Switching views used to add the buttons' height to the window each time, until the
// buttons left the screen.
TEST_P(FormMain, TheWindowKeepsItsSizeOverTwentyViewRoundTrips)
{
    form->resize(800, 600);
    // A short wait lets the resize settle before the size to compare is taken.
    QTest::qWait(50);
    const QSize size = form->size();
    const QWidget *quit = Child<QPushButton>(*form, "BtnQuit");
    for (int trip = 0; trip < 20; ++trip) {
        Keypad(Qt::Key_5);
        Keypad(Qt::Key_5);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(form->size(), size);
    // The Quit button must also still lie wholly inside the window.
    EXPECT_TRUE(form->rect().contains(QRect(quit->mapTo(form.get(), QPoint(0, 0)), quit->size())));
}

// The tagged rows and the current row are drawn selected, so a tagged row bears a tick of
// its own; tagged, current and both must look different.
TEST_P(FormMain, TaggedCurrentAndBothLookDifferent)
{
    QTableView *grid = Grid();
    grid->resize(grid->width(), 400);
    // Grabs the pixels of a row's first cell, so the three states can be compared as images.
    const auto firstCell = [&](int row) { return grid->viewport()->grab(grid->visualRect(grid->model()->index(row, 0))).toImage(); };
    const QImage currentOnly = firstCell(0);
    // Keypad 6 tags the current row 0, making it both tagged and current; keypad 2 then moves the
    // current row down, leaving row 0 tagged only.
    Keypad(Qt::Key_6);
    const QImage both = firstCell(0);
    Keypad(Qt::Key_2);
    const QImage taggedOnly = firstCell(0);
    EXPECT_NE(currentOnly, both);
    EXPECT_NE(taggedOnly, both);
    EXPECT_NE(taggedOnly, currentOnly);
}

TEST_P(FormMain, AClickTagsTheRowAndTheDueRowIsYellow)
{
    QTableView *grid = Grid();
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    // One click on the second row makes it current and tags it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(form->Board().Model().Tags().InOrder(), QList<qlonglong>{2});
    // At Now + 5 minutes order 1 is due this minute; at Now + 10 order 1 is late and order 2 is
    // due.
    SetClock(Now + 5 * Minute);
    form->Board().RefreshBoard();
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow)) << "due this minute";
    EXPECT_EQ(grid->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              grid->palette().color(QPalette::Active, QPalette::Highlight))
        << "current and tagged, not yet due";
    SetClock(Now + 10 * Minute);
    form->Board().RefreshBoard();
    EXPECT_EQ(grid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192)) << "late";
    EXPECT_EQ(grid->model()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::yellow)) << "selected and due";
}

TEST_P(FormMain, TheColumnWidthsAUserSetsAreKeptInTheIniFile)
{
    QHeaderView *titles = Grid()->horizontalHeader();
    // Visible column 3 is layout column 6, NotifyName, as the check below shows. The view hides
    // some layout columns, so view and layout indices differ.
    const int before = titles->sectionSize(3);
    titles->resizeSection(3, before * 2);
    // Destroying the window saves the widths; reading the store afterwards shows what was written.
    form.reset();
    const TGridLayout saved = Store().Read();
    EXPECT_EQ(saved.Columns()[6].field, TBoardField::NotifyName);
    EXPECT_GT(saved.Columns()[6].width, BoardFields::Def(TBoardField::NotifyName).width);
    OpenForm();
    // Only more than one and a half times the old width is required, not exactly double.
    EXPECT_GT(Grid()->horizontalHeader()->sectionSize(3), before * 3 / 2) << "read back when the window opens";
}

// A time column narrowed by hand still shows its whole text; the widths measured are
// remembered between refreshes, but not across a change of font.
TEST_P(FormMain, TimeColumnsHoldTheirWidestTextAfterARefreshAndAChangeOfFont)
{
    QTableView *grid = Grid();
    const TBoardModel &model = form->Board().Model();
    const auto expectWholeTimes = [&](const char *when) {
        const QFontMetrics metrics(grid->font());
        int times = 0;
        for (int c = 0; c < model.columnCount(); ++c) {
            if (!BoardFields::IsTime(model.FieldAt(c)))
                continue;
            ++times;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(grid->model()->index(r, c).data().toString()))
                    << when << ", column " << c << ", row " << r;
        }
        EXPECT_GT(times, 0);
    };
    for (int c = 0; c < model.columnCount(); ++c)
        if (BoardFields::IsTime(model.FieldAt(c)))
            grid->horizontalHeader()->resizeSection(c, 1);  // narrowed by hand to a character
    // Adds an order placed eleven hours before Now, so the refresh brings in new row text to
    // measure.
    AddOrder(4, Now - 11 * 60 * Minute, Now + 20 * Minute);
    form->Board().RefreshBoard();
    expectWholeTimes("after a refresh");
    QFont large = grid->font();
    // Triples the font's pixel size, so widths measured in the old font are no longer wide enough.
    large.setPixelSize(large.pixelSize() * 3);
    grid->setFont(large);
    form->Board().RefreshBoard();
    expectWholeTimes("in a font three times as large");
}

// Runs the suite on SQLite only; EngineName gives the instance its name.
INSTANTIATE_TEST_SUITE_P(SQLite, FormMain, ::testing::Values(TEngine::SQLite), EngineName);

}  // namespace
