/*
 * Checks the board's table model. It must stay a valid Qt item model while rows are replaced,
 * views switched, rows tagged and the clock moved. The tests also cover which layout columns each
 * view shows and the background and font colours reported for current, tagged, due, late and early
 * rows. Rows are built with due times a whole number of minutes after a fixed clock, so moving the
 * clock changes each row's colour.
 */
#include "board/BoardModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {

// One day is 1.0 in TDateTime, so a minute is 1/1440 of it.
constexpr TDateTime Minute = 1.0 / 1440.0;
const TDateTime Now = DateTimes::EncodeDateTime(2024, 3, 5, 18, 30);

// Order n gets InvoiceNum n, OrderNum 100 + n, a date 30 minutes before Now and a due time n
// minutes after Now; for example, order 3 is due at 18:33.
std::vector<TBoardRow> Orders(std::initializer_list<int> invoiceNums)
{
    std::vector<TBoardRow> rows;
    for (int n : invoiceNums) {
        TBoardRow row;
        row.InvoiceNum = n;
        row.OrderNum = 100 + n;
        row.Date = Now - 30 * Minute;
        row.TimeDue = Now + n * Minute;
        rows.push_back(row);
    }
    return rows;
}

TEST(BoardModel, StaysAConsistentModelThroughRefreshesViewsTagsAndTheClock)
{
    TBoardModel model;
    // The tester checks every signal and index of the model against Qt's rules and stops the test
    // at the first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.SetNow(Now);
    model.SetRows(Orders({1, 2, 3}));
    // Row 2 holds invoice 3, so marking tags invoice 3, which the later refreshes must keep track
    // of.
    model.SetCurrentRow(2);
    model.MarkRecord();
    model.SetRows(Orders({0, 1, 2, 3, 4}));  // grows
    // Putting invoice 0 in front moves invoice 3 from row 2 to row 3, and the current row follows
    // the invoice rather than the position.
    EXPECT_EQ(model.CurrentRow(), 3);
    EXPECT_TRUE(model.index(3, 0).data(TBoardModel::TaggedRole).toBool());
    model.SetRows(Orders({3}));  // shrinks
    EXPECT_EQ(model.CurrentRow(), 0);
    model.SetView(TBoardView::AlreadyAssigned, true);
    model.SetNow(Now + Minute);
    // An empty model, as after a failed query; the current invoice must still be remembered
    // through it.
    model.ClearRows();
    EXPECT_EQ(model.rowCount(), 0);
    model.SetRows(Orders({5, 3}));
    // Invoice 3 is now the second row, so it is found again by invoice number.
    EXPECT_EQ(model.CurrentRow(), 1) << "the current order is found again after a failed query";
    EXPECT_EQ(model.Tags().InOrder(), QList<qlonglong>{3});
    model.UntagAll();
    model.SetLayout(TGridLayout::Parse(QStringLiteral("telephone\t10\tPhone")));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Phone"));
}

TEST(BoardModel, ColumnsAreTheLayoutsColumnsTheViewShows)
{
    TBoardModel model;
    const auto titles = [&] {
        QStringList t;
        for (int c = 0; c < model.columnCount(); ++c)
            t << model.headerData(c, Qt::Horizontal).toString();
        return t.join(u',');
    };
    // The default view shows seven columns of the eleven-column default layout, so each view picks
    // a subset of the layout.
    EXPECT_EQ(titles(), QStringLiteral("Ord #,Lapsed,Map Ref,Customer,Address 1,Address 2,Street"));
    model.SetView(TBoardView::AlreadyAssigned, false);
    EXPECT_EQ(titles(), QStringLiteral("Ord #,Lapsed,Allocated,Left,Driver,Map Ref,Customer,Street,Cashier"));
    model.SetLayout(TGridLayout::Parse(QStringLiteral("TimeStampCooked\t14\tCooked;;DriverName\t10\tDriver")));
    model.SetView(TBoardView::NotAssigned, true);
    EXPECT_TRUE(titles().startsWith(QStringLiteral("Cooked,Ord #"))) << titles().toStdString();
    model.SetView(TBoardView::NotAssigned, false);
    EXPECT_TRUE(titles().startsWith(QStringLiteral("Ord #"))) << "cooked time only with APP_ITEMSCOOKED_ACTIVE";
}

TEST(BoardModel, TheCurrentAndTaggedRowsAreDrawnSelected)
{
    TBoardModel model;
    model.SetNow(Now);
    auto rows = Orders({1, 2, 3});
    rows[0].TimeDue = Now;                // due this minute
    rows[1].TimeDue = Now - Minute;       // late
    rows[2].TimeDue = Now + 10 * Minute;  // early
    model.SetRows(rows);
    const auto colours = [&](int row) {
        return TCellColours{static_cast<TColor>(model.index(row, 0).data(TBoardModel::BackgroundColourRole).toUInt()),
                            static_cast<TColor>(model.index(row, 0).data(TBoardModel::FontColourRole).toUInt())};
    };
    // Row 0 is current by default and due this minute, so it is drawn black with yellow text; the
    // late row is silver, and the early row has the default colours.
    EXPECT_EQ(colours(0), (TCellColours{clBlack, clYellow})) << "current";
    EXPECT_EQ(colours(1), (TCellColours{clSilver, clBlack}));
    EXPECT_EQ(colours(2), TCellColours{});
    model.SetCurrentRow(2);
    model.MarkRecord();
    model.SetCurrentRow(1);
    // Once row 1 is current, row 0, which is due this minute, shows yellow with black text, the
    // reverse of its colours while current.
    EXPECT_EQ(colours(0), (TCellColours{clYellow, clBlack}));
    EXPECT_EQ(colours(1), (TCellColours{clBlack, clSilver})) << "current";
    EXPECT_EQ(colours(2), (TCellColours{clHighlight, clHighlightText})) << "tagged";
    // At Now + 11 minutes row 0, due at Now, has become late.
    model.SetNow(Now + 11 * Minute);
    EXPECT_EQ(colours(0), (TCellColours{clSilver, clBlack})) << "the clock moved on";
}

}  // namespace
