// The assignment's print: each order handed to a driver is printed on this till's invoice
// printers, and a printer that fails is reported without undoing or stopping anything.
#include "SlipFixture.h"
#include "board/BoardFixture.h"
#include "records/clsOrvikSettings.h"
#include "printing/EscPos.h"
#include "printing/modOrvikPrinters.h"
#include "support/StrictPrompts.h"

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

class AssignAndPrint : public TBoardTest {
protected:
    // Sets up a driver, one till, an invoice printer and a kitchen printer. Each printer is linked
    // to the till direct to its port, so the fixture's ports capture the bytes.
    void SetUp() override
    {
        TBoardTest::SetUp();
        for (const char *sql : {
                 "INSERT INTO EmpCat (Category, Descriptn) VALUES ('DRV', 'Driver')",
                 "UPDATE Employee SET Category = 'DRV', Password = '1111', Active = 1, DoesDeliveries = 1 WHERE EmpNum = '201'",
                 "INSERT INTO Tills (TillID) VALUES (1)",
                 "INSERT INTO Printers (Name, Category, Type, Model) VALUES ('Counter Slip', 0, 1, 0)",
                 "INSERT INTO Printers (Name, Category, Type, Model) VALUES ('Kitchen', 1, 1, 0)",
             })
            con.Exec(S(sql));
        // The driver's attendance shows him clocked in three hours ago and not clocked out.
        TAdoCommand shift(&con);
        shift.SetCommandText(S("UPDATE Attend SET InDateTime = :In, ClockedOut = 0, OnDelivery = 0 WHERE InvoiceLink = 1"));
        shift.ParamByName(S("In")).SetDateTime(Now - 3.0 / 24);
        shift.Execute();
        con.Exec(S("UPDATE Employee SET DatePasswordChanged = NULL"));
        con.Exec(
            S("INSERT INTO TillsLinkPrinters (fkTillsID, fkPrintersID, Copies, Device, DirectToPort, PrintLinePrices, PrintKitchenTotals) "
              "SELECT TillsID, PrintersID, 1, Name, 1, 0, 0 FROM Tills, Printers"));
        // Three orders, each due five minutes later than the one before, each with one Margherita
        // line.
        for (int invoice : {1, 2, 3}) {
            AddOrder(invoice, Now - 30 * Minute, Now + invoice * 5 * Minute);
            con.Exec(
                S("INSERT INTO LineItem (InvoiceNum, LineNum, ParentLineNum, fkPicklistsID, Code, ItemDesc, Quantity, Price, LineTotal, "
                  "LineDisc, InvDisc) VALUES (%1, 0, -1, -1, 'MARG', 'Margherita', 1, 92.5, 92.5, 0, 0)")
                    .arg(invoice));
        }
        // The global settings point at this till's settings for the test and are put back in
        // TearDown.
        settings.SetAdoConnection(&con);
        settings.Load(1);
        m_previous = OrvikSettings;
        OrvikSettings = &settings;
        TBoardSettings boardSettings;
        boardSettings.printAssignedInvoices = true;
        Board(boardSettings).FormShow();
        // An assigned order is printed through PrintAssignedInvoice, which shows a failure instead
        // of throwing it.
        board->PrintTransaction = [](qlonglong invoiceNum) { modOrvikPrinters::PrintAssignedInvoice(static_cast<int>(invoiceNum)); };
    }
    void TearDown() override
    {
        OrvikSettings = m_previous;
        TBoardTest::TearDown();
    }

    // Tags the orders and gives them to driver 201, whose password the script holds.
    void AssignOrders(std::initializer_list<qlonglong> invoiceNums)
    {
        // Orders are tagged in the order given, and the assignment then asks for the driver's
        // password.
        for (qlonglong invoiceNum : invoiceNums) {
            ASSERT_TRUE(board->Model().Locate(invoiceNum));
            board->MarkRecord();
        }
        board->AssignOrReassign();
    }
    QString Holders() { return S("%1").arg(Scalar(S("SELECT COUNT(*) FROM Invoices WHERE DriverLink = 1 AND Driver = '201'"))); }

    TFixedLocale locale;
    TOrvikSettings settings;
    TCapturingPorts ports;

private:
    TOrvikSettings *m_previous = nullptr;
};

}  // namespace

TRELVO_ENGINE_TEST_SUITE(AssignAndPrint);

TEST_P(AssignAndPrint, EachOrderHandedOverIsPrintedOnTheInvoicePrinter)
{
    TStrictPrompts prompts;
    prompts.ExpectPassword(S("Enter Driver Password"), S("1111"));
    AssignOrders({3, 1});
    // Only the invoice printer prints, once per order and in tagging order, so order 103 comes
    // first. EscPos::Paper lays the bytes out 42 characters to a line.
    ASSERT_EQ(ports.Jobs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ports.Jobs[i].device, S("Counter Slip"));
        QString paper;
        for (const EscPos::TPaperLine &line : EscPos::Paper(ports.Jobs[i].bytes, 42))
            paper += line.Text() + u'\n';
        EXPECT_TRUE(paper.contains(S("Order %1").arg(i == 0 ? 103 : 101))) << paper.toStdString();
        EXPECT_TRUE(paper.contains(S("** Duplicate Copy **"))) << "printed as a repeat";
    }
    // Both tagged orders now belong to the driver, and only the untagged one, 2, is still shown.
    EXPECT_EQ(Holders(), S("2"));
    EXPECT_EQ(Shown(), QList<qlonglong>{2});
}

TEST_P(AssignAndPrint, APrinterThatFailsIsReportedAndTheOrdersStayAssigned)
{
    // Every open fails, so each of the two orders raises its own error message, with the invoice
    // number, printer and reason joined by carriage returns.
    ports.RefuseOpen = [](const QString &) { return S("Connection refused"); };
    TStrictPrompts prompts;
    prompts.ExpectPassword(S("Enter Driver Password"), S("1111"));
    for (int invoice : {1, 2})
        prompts.ExpectExactMessage(mtError, S("Failed to print invoice #: %1\rReason: An error occurred while opening the printer on "
                                              "[Counter Slip]\rConnection refused\r\rRaised In: TfrmTransaction.PrintInvoice")
                                                .arg(invoice));
    AssignOrders({1, 2});
    EXPECT_EQ(Holders(), S("2")) << "both orders handed over";
    EXPECT_EQ(Shown(), QList<qlonglong>{3}) << "the board went on";
    // The tags are cleared even though printing failed.
    EXPECT_TRUE(board->Model().Tags().IsEmpty());
}
