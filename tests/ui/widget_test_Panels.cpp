/*
 * Checks with gtest how TVxControlsPanel places its child buttons, how a docked panel takes its
 * arrangement from the side it is docked to, where TVxPanel puts its caption line and inner
 * rectangle, and how TVxCheckBox changes its font when it is ticked or hovered. Each panel test
 * builds its children with Buttons, which parents them to the panel so that the panel owns them.
 * It then compares their places with Positions, which returns them in creation order. The steps in
 * the rearrangement test run in sequence on one panel, so each expected list depends on every
 * change before it.
 */
#include "ui/TchButton.h"
#include "ui/VxCheckBox.h"
#include "ui/VxControlsPanel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Returns the positions in the order of the given list, so a whole layout can be compared with one
// literal list.
QList<QPoint> Positions(const QList<TTchButton *> &buttons)
{
    QList<QPoint> positions;
    for (const TTchButton *button : buttons)
        positions.append(button->pos());
    return positions;
}

// Creates count buttons captioned "0", "1", … as children of the panel, so the panel deletes them,
// and gives each the same size before any arrangement.
QList<TTchButton *> Buttons(TVxControlsPanel &panel, int count, QSize size)
{
    QList<TTchButton *> buttons;
    for (int i = 0; i < count; ++i) {
        auto *button = new TTchButton(QString::number(i), &panel);
        button->resize(size);
        buttons.append(button);
    }
    return buttons;
}

}  // namespace

TEST(VxControlsPanel, TwoButtonsCentredInARow)
{
    TVxControlsPanel panel;
    panel.resize(300, 45);
    const QList<TTchButton *> buttons = Buttons(panel, 2, {64, 24});
    panel.SetHorizSpacing(19);
    // Two 64-wide buttons with a gap of 19 make a row 147 wide, centred in 300: the first starts
    // at 77 and the second at 77 + 64 + 19 = 160. The 24-high row sits in the 45-high panel at 10.
    EXPECT_EQ(Positions(buttons), (QList<QPoint>{{77, 10}, {160, 10}}));
    EXPECT_TRUE(panel.Caption().isEmpty());
}

TEST(VxControlsPanel, OnlyVisibleUndockedChildrenArePlaced)
{
    TVxControlsPanel panel;
    panel.resize(100, 200);
    panel.SetLayout(loVertical);
    QList<TTchButton *> buttons = Buttons(panel, 4, {40, 20});
    buttons.at(1)->hide();
    buttons.at(3)->SetAlign(alTop);
    // The docked child is moved after it is docked, so the test shows that ArrangeControls leaves
    // it there.
    buttons.at(3)->move(1, 2);
    // Button 1 is hidden and button 3 is docked, so only buttons 0 and 2 take part in the column.
    panel.ArrangeControls();
    // Two children of 20 with a gap of 5, centred on 100: 100 - 45 / 2.
    EXPECT_EQ(buttons.at(0)->pos(), QPoint(30, 78));
    EXPECT_EQ(buttons.at(2)->pos(), QPoint(30, 103));
    EXPECT_EQ(buttons.at(3)->pos(), QPoint(1, 2)) << "a docked child stays where its dock puts it";
}

TEST(VxControlsPanel, ItRearrangesWhenItsPropertiesOrSizeOrChildrenChange)
{
    TVxControlsPanel panel;
    panel.resize(300, 45);
    QList<TTchButton *> buttons = Buttons(panel, 2, {64, 24});
    // The panel is shown, so that resizing it and hiding a child happen as they would on screen.
    panel.show();
    // Spacing doubles as the margin: left-justified with spacing 5 gives 5 and 5 + 64 + 5 = 74.
    // Right-justified with 10 in a panel 300 wide gives 300 - 10 - 64 = 226 and 226 - 10 - 64 =
    // 152. After the 400 resize these become 326 and 252. Once button 1 is hidden, button 0 takes
    // the right-hand place, 326. Grown to 100 wide, it sits at 400 - 10 - 100 = 290.
    const struct {
        const char *name;
        std::function<void()> change;
        QList<QPoint> positions;
    } steps[] = {
        {"left", [&] { panel.SetHorizAlignment(taLeftJustify); }, {{5, 10}, {74, 10}}},
        {"spacing", [&] { panel.SetHorizSpacing(10); }, {{10, 10}, {84, 10}}},
        {"top", [&] { panel.SetVertAlignment(vaTop); }, {{10, 5}, {84, 5}}},
        {"vertical spacing", [&] { panel.SetVertSpacing(2); }, {{10, 2}, {84, 2}}},
        {"right", [&] { panel.SetHorizAlignment(taRightJustify); }, {{152, 2}, {226, 2}}},
        {"resized", [&] { panel.resize(400, 45); }, {{252, 2}, {326, 2}}},
        {"a child hidden", [&] { buttons.at(1)->hide(); }, {{326, 2}, {326, 2}}},
        {"a child grown", [&] { buttons.at(0)->resize(100, 24); }, {{290, 2}, {326, 2}}},
        {"a column", [&] { panel.SetLayout(loVertical); }, {{290, 2}, {326, 2}}},
    };
    // No explicit ArrangeControls call is made, so each expectation relies on the change itself
    // triggering a rearrangement. The trace names the step that failed.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        EXPECT_EQ(Positions(buttons), s.positions);
    }
}

TEST(VxControlsPanel, ADockedPanelTakesTheArrangementOfItsSideUnlessToldOtherwise)
{
    QWidget form;
    auto *panel = new TVxControlsPanel(&form);
    // Only a panel that has a parent takes defaults from its dock side: for alBottom, a
    // right-justified row centred vertically.
    panel->SetAlign(alBottom);
    EXPECT_EQ(panel->Layout(), loHorizontal);
    EXPECT_EQ(panel->HorizAlignment(), taRightJustify);
    EXPECT_EQ(panel->VertAlignment(), vaMiddle);
    panel->SetHorizAlignment(taCenter);
    EXPECT_EQ(panel->HorizAlignment(), taCenter) << "set afterwards, it wins";
    // Docking again to the left turns the panel into a column aligned to the bottom.
    panel->SetAlign(alLeft);
    EXPECT_EQ(panel->Layout(), loVertical);
    EXPECT_EQ(panel->VertAlignment(), vaBottom);

    TVxControlsPanel loose;
    loose.SetAlign(alBottom);
    EXPECT_EQ(loose.HorizAlignment(), taCenter) << "a panel without a parent keeps its arrangement";
}

TEST(VxPanel, TheCaptionLineStandsByItsVerticalAlignment)
{
    TVxPanel panel;
    panel.resize(200, 100);
    // With no outer bevel the inner area is the whole 200×100, so the caption rows below are
    // measured from 0.
    panel.SetBevelOuter(bvNone);
    const int line = panel.fontMetrics().height();
    const struct {
        TVAlignment alignment;
        int top;
    } cases[] = {{vaTop, 0}, {vaMiddle, (100 - line) / 2}, {vaBottom, 100 - line}};
    for (const auto &c : cases) {
        panel.SetVAlignment(c.alignment);
        EXPECT_EQ(panel.CaptionRect(), QRect(0, c.top, 200, line)) << c.alignment;
    }
    panel.SetBevelOuter(bvRaised);
    panel.SetBevelInner(bvLowered);
    panel.SetBorderWidth(2);
    // A raised outer bevel, a lowered inner bevel and a border of 2 together inset the inner area
    // by 4 on each side: 200 - 8 = 192 and 100 - 8 = 92.
    EXPECT_EQ(panel.InnerRect(), QRect(4, 4, 192, 92));
    // The loop's last value, vaBottom, survives the bevel and border changes.
    EXPECT_EQ(panel.VAlignment(), vaBottom);
    EXPECT_EQ(TVxPanel().VAlignment(), vaTop);
    EXPECT_EQ(TVxPanel().FontBkGnd(), TVxPanel().Color());
}

TEST(VxCheckBox, ATickedBoxShowsItsCaptionBold)
{
    QWidget form;
    auto *box = new TVxCheckBox(QStringLiteral("Print slips"), &form);
    form.show();
    EXPECT_FALSE(box->font().bold());
    box->setChecked(true);
    EXPECT_TRUE(box->font().bold()) << "set from code";
    // A click at the centre toggles the box off again, and the font must follow that path as well
    // as setChecked.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->font().bold()) << "clicked";
    box->setChecked(true);
    box->setFont(QFont(QStringLiteral("Tahoma"), 8));
    EXPECT_TRUE(box->font().bold()) << "a font given from outside keeps the state's weight";
}

TEST(VxCheckBox, ThePointerOverItUnderlinesTheCaption)
{
    // The box has no parent and is never shown; the enter and leave events are delivered directly
    // by sendEvent.
    TVxCheckBox box(QStringLiteral("Print slips"), nullptr);
    // The local, window and screen positions are given separately, all at (1, 1).
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&box, &enter);
    EXPECT_TRUE(box.font().underline());
    EXPECT_EQ(box.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    EXPECT_FALSE(box.font().underline());
    EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
}
