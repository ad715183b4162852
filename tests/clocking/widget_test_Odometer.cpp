/*
 * Tests the odometer dialog that asks a driver for a reading, a float and the till shift that pays
 * it, on each engine. The fixture fixes the clock at noon on the 5th and seeds driver 201. Its
 * helpers add one Attend shift, or till shifts at 08:00 on the 5th. SetAdoConnection and SetEmpNum
 * fill the form before ShowModal. A modal driver then works the open dialog's widgets by object
 * name, and the choices are read back through Reading, Float and Tillshift.
 */
#include "clocking/FOdometer.h"
#include "support/EngineFixture.h"
#include "support/StrictPrompts.h"
#include "support/WidgetChild.h"
#include "ui/ModalDriver.h"
#include "ui/NumEditPro.h"
#include "ui/TchButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QTest>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

}  // namespace

class Odometer : public TDatabaseTest {
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        DateTimes::SetClock([] { return DateTimes::EncodeDateTime(2024, 3, 5, 12, 0); });
        con.Exec(S("INSERT INTO EmpCat (Category, Descriptn) VALUES ('DRIVER', 'Driver')"));
        con.Exec(S("INSERT INTO Employee (EmpNum, Category, LastName, DoesDeliveries) VALUES ('201', 'DRIVER', 'Ndlovu', 1)"));
    }
    void TearDown() override
    {
        DateTimes::SetClock({});
        TDatabaseTest::TearDown();
    }
    void AddShift(bool clockedOut, int floatUnits)
    {
        TAdoCommand cmd(&con);
        cmd.SetCommandText(S("INSERT INTO Attend (EmpNum, InDateTime, ClockedOut, Float) VALUES ('201', :In, :Out, :Float)"));
        cmd.ParamByName(S("In")).SetDateTime(DateTimes::EncodeDateTime(2024, 3, 5, 9, 0));
        cmd.ParamByName(S("Out")).SetBoolean(clockedOut);
        cmd.ParamByName(S("Float")).SetCurrency(Currency::FromUnits(floatUnits));
        cmd.Execute();
    }
    void AddTillShift(int shift, int till, bool active)
    {
        TAdoCommand cmd(&con);
        cmd.SetCommandText(S("INSERT INTO TILLPOST (SHIFTNUM, TILLID, DATE, TILLISACTIVE) VALUES (:Shift, :Till, :Date, :Active)"));
        cmd.ParamByName(S("Shift")).SetInteger(shift);
        cmd.ParamByName(S("Till")).SetInteger(till);
        cmd.ParamByName(S("Date")).SetDateTime(DateTimes::EncodeDateTime(2024, 3, 5, 8, 0));
        cmd.ParamByName(S("Active")).SetInteger(active ? 1 : 0);
        cmd.Execute();
    }
};
TRELVO_ENGINE_TEST_SUITE(Odometer);

TEST_P(Odometer, TheCurrentFloatAndItsLabelFollowTheShift)
{
    const struct {
        const char *name;
        int shift;  // -1: none; else the float of an open (1) or clocked-out (0) shift
        bool clockedOut;
        int shown;
        const char *label;
    } cases[] = {
        {"no shift today", -1, false, 0, "Amount"},
        {"clocked out", 200, true, 0, "Amount"},
        {"still clocked in with 200", 200, false, 200, "Add"},
        {"clocked in without a float", 0, false, 0, "Amount"},
    };
    // The float panel shows the open shift's float as local currency, and the label reads "Add"
    // only when an open shift carries a positive float. A closed shift, no shift or a zero float
    // all show 0 under "Amount".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        con.Exec(S("DELETE FROM Attend"));
        if (c.shift >= 0)
            AddShift(c.clockedOut, c.shift);
        TfrmOdometer form;
        form.SetAdoConnection(&con);
        form.SetEmpNum(S("201"));
        EXPECT_EQ(form.pnlCurrentFloat->Caption(), QLocale().toCurrencyString(double(c.shown)));
        EXPECT_EQ(form.lblFloat->text(), S(c.label));
    }
}

TEST_P(Odometer, TheOpenTillShiftsAreOfferedAndTheChoiceReturned)
{
    // Two active till shifts and one inactive one. The list skips the inactive shift 8 and orders
    // the rest by shift number, so shift 7 comes before shift 9 even though shift 9 was added
    // first.
    AddTillShift(9, 4, true);
    AddTillShift(7, 3, true);
    AddTillShift(8, 3, false);
    TfrmOdometer form;
    form.SetAdoConnection(&con);
    form.SetEmpNum(S("201"));
    form.SetShowBorder(true);
    // The lambda runs against the dialog while ShowModal below is blocking, then closes it through
    // a key or a button.
    TModalDriver driver([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), S("Delivery Settings"));
        auto *till = Child<QComboBox>(dialog, "cboTill");
        ASSERT_EQ(till->count(), 3);
        EXPECT_EQ(till->itemText(0), S("Not paid from till"));
        EXPECT_EQ(till->itemText(1), S("Shift # 7, 05 Mar 2024, Till # 3"));
        EXPECT_EQ(till->itemText(2), S("Shift # 9, 05 Mar 2024, Till # 4"));
        EXPECT_EQ(till->currentIndex(), 0);
        till->setCurrentIndex(2);
        auto *reading = Child<TNumEditPro>(dialog, "numReading");
        reading->setFocus();
        QTest::keyClicks(reading, S("1000001"));
        // Typing the seventh digit would make 1000001, so that key is dropped and the field keeps
        // 100000.
        EXPECT_EQ(reading->text(), S("100000")) << "the keystroke past 1 000 000 is refused";
        QTest::keyClick(reading, Qt::Key_Enter, Qt::KeypadModifier);
        auto *amount = Child<TNumEditPro>(dialog, "numFloat");
        // Keypad Enter moves focus to the float field. The check also accepts no focus widget at
        // all, since focus can be unset when the window is not active.
        EXPECT_TRUE(amount->hasFocus() || QApplication::focusWidget() == nullptr);
        QTest::keyClicks(amount, S("250"));
        Child<TTchButton>(dialog, "btnOK")->Click();
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.Reading(), 100000);
    EXPECT_EQ(form.Float(), Currency::FromUnits(250));
    // Tillshift returns the chosen shift's number, 9, not its list index, 2.
    EXPECT_EQ(form.Tillshift(), 9);
}

TEST_P(Odometer, WithoutActiveShiftsOnlyNotPaidIsOfferedAndEscCancels)
{
    // With no till shifts and no employee set, only the default entry is offered, and Esc returns
    // mrCancel with till shift 0.
    TfrmOdometer form;
    form.SetAdoConnection(&con);
    TModalDriver driver([](QDialog &dialog) {
        EXPECT_EQ(Child<QComboBox>(dialog, "cboTill")->count(), 1);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.Tillshift(), 0);
}

TEST_P(Odometer, AnUnreadableTillListLeavesNotPaidFromTill)
{
    // With TILLPOST gone, filling the list fails. The error names PopulateTillsCombo, and the list
    // keeps only "Not paid from till".
    con.Exec(S("DROP TABLE TILLPOST"));
    TStrictPrompts prompts;
    prompts.ExpectMessage(S("Could not populate the till list. Reason: "));
    TfrmOdometer form;
    form.SetAdoConnection(&con);
    TModalDriver driver([](QDialog &dialog) {
        EXPECT_EQ(Child<QComboBox>(dialog, "cboTill")->count(), 1);
        dialog.done(mrCancel);
    });
    form.ShowModal();
    EXPECT_TRUE(prompts.Asked().first().endsWith(S("\rRaised in TfrmOdometer.PopulateTillsCombo")));
}
