/*
 * Fixture for print dispatch tests. It builds a small shop in the test database, loads till 1's
 * settings into the global OrvikSettings, and offers helpers to change settings and read back what
 * was printed. SetUp inserts the reference rows and links both printers to till 1, each with its
 * own device path. It then routes two price ids to the kitchen and adds two shifts, the invoice
 * and its five lines. SetTillSetting and UpdateLink write to the database and then call
 * RefreshThisTill, so the loaded settings see the change. TearDown restores the previous global
 * settings, and the clock and locale members fix time and number format for the whole test.
 */
#pragma once

#include "SlipFixture.h"
#include "records/clsOrvikSettings.h"
#include "printing/EscPos.h"
#include "support/EngineFixture.h"
#include "support/FixedClock.h"

// A shop with till 1, its invoice printer "Counter Slip" and its kitchen printer, and one
// delivery (invoice 5, order 105) of five lines taken by Grace and given to Themba. The
// program's settings are those of till 1; ports capture what is printed.
class TPrintDispatchTest : public TDatabaseTest {
protected:
    // 18:30 on the fixed day. Shifts start two hours earlier, and the invoice is dated at this
    // moment.
    static inline const TDateTime Now = DateTimes::EncodeDateTime(2024, 3, 5, 18, 30);
    static constexpr int Invoice = 5;

    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Ids here are fixed in the SQL, except PrintersID and TillsID. The database assigns
        // those, and they are read back below.
        for (const char *sql : {
                 "INSERT INTO Tills (TillID) VALUES (1)",
                 "INSERT INTO Printers (Name, Category, Type, Model, ExtendedProductionSlip) VALUES ('Counter Slip', 0, 1, 0, 0)",
                 "INSERT INTO Printers (Name, Category, Type, Model, ExtendedProductionSlip) VALUES ('Kitchen', 1, 1, 0, 0)",
                 "INSERT INTO CatMenu (CatMenuCode, Description) VALUES (1, 'PIZZA')",
                 "INSERT INTO CatMenu (CatMenuCode, Description) VALUES (2, 'DRINKS')",
                 "INSERT INTO CatMenu (CatMenuCode, Description) VALUES (3, 'EXTRA')",
                 "INSERT INTO Prices (Recipe, Code, CatMenuCode, NoInvPrint) VALUES (10, 'MARG', 1, 0)",
                 "INSERT INTO Prices (Recipe, Code, CatMenuCode, NoInvPrint) VALUES (11, 'CHEESE', 3, 0)",
                 "INSERT INTO Prices (Recipe, Code, CatMenuCode, NoInvPrint) VALUES (12, 'COKE', 2, 0)",
                 "INSERT INTO Prices (Recipe, Code, CatMenuCode, NoInvPrint) VALUES (13, 'DIP', 2, 0)",
                 "INSERT INTO GridRef (ID, GridRef) VALUES (1, 'B2')",
                 "INSERT INTO StreetNames (ID, Street) VALUES (1, 'Camp Ground Road')",
                 "INSERT INTO Street (ID, StreetRef, GridRefLink) VALUES (1, 1, 1)",
                 "INSERT INTO Customer (InvLink, FirstName, LastName, StreetNo, StreetLink, Flat, Telephone) "
                 "VALUES (1, 'Themba', 'Nkosi', '112', 1, 'Flat 4', '021 555 0123')",
                 "INSERT INTO EmpCat (Category, Descriptn) VALUES ('DRV', 'Driver')",
                 "INSERT INTO EmpCat (Category, Descriptn) VALUES ('CSH', 'Cashier')",
                 "INSERT INTO Employee (EmpNum, FirstName, LastName, Active, Category) VALUES ('201', 'Sipho', 'Dube', 1, 'DRV')",
                 "INSERT INTO Employee (EmpNum, FirstName, LastName, Active, Category) VALUES ('110', 'Grace', 'Mahlangu', 1, 'CSH')",
             })
            con.Exec(QString::fromLatin1(sql));
        const qlonglong counter = Scalar(QStringLiteral("SELECT PrintersID FROM Printers WHERE Name = 'Counter Slip'"));
        kitchenID = Scalar(QStringLiteral("SELECT PrintersID FROM Printers WHERE Name = 'Kitchen'"));
        const qlonglong tillsID = Scalar(QStringLiteral("SELECT TillsID FROM Tills"));
        // Both links print one copy, direct to port, without line prices or kitchen totals; only
        // the device path differs.
        for (const auto &[printer, device] : {std::pair{counter, "/slips/counter"}, std::pair{kitchenID, "/slips/kitchen"}})
            con.Exec(
                QStringLiteral("INSERT INTO TillsLinkPrinters (fkTillsID, fkPrintersID, Copies, Device, DirectToPort, PrintLinePrices, "
                               "PrintKitchenTotals) VALUES (%1, %2, 1, '%3', 1, 0, 0)")
                    .arg(tillsID)
                    .arg(printer)
                    .arg(QLatin1String(device)));
        // The kitchen printer gets price ids 10 and 11; no other price row is linked to a printer.
        for (int recipe : {10, 11})
            con.Exec(
                QStringLiteral("INSERT INTO PricesLinkPrinters (fkPricesID, fkPrintersID) VALUES (%1, %2)").arg(recipe).arg(kitchenID));
        // Attend row 1 is driver 201's shift and row 2 is cashier 110's. AddInvoice refers to them
        // as DriverLink and CashierLink.
        AddShift(1, QStringLiteral("201"));
        AddShift(2, QStringLiteral("110"));
        AddInvoice(Invoice, 105, 1);
        AddLine(Invoice, 0, QStringLiteral("MARG"), QStringLiteral("Margherita"), QStringLiteral("Large"), 1, "92.50");
        // Parent 0 makes the extra cheese a child of the first Margherita line.
        AddLine(Invoice, 1, QStringLiteral("CHEESE"), QStringLiteral("Extra cheese"), QString(), 1, "12.90", 0);
        // The dip is a top-level line and carries the status "C".
        AddLine(Invoice, 2, QStringLiteral("DIP"), QStringLiteral("Garlic dip"), QString(), 1, "5.00", -1, QStringLiteral("C"));
        AddLine(Invoice, 3, QStringLiteral("COKE"), QStringLiteral("Coca-Cola"), QStringLiteral("2L"), 1, "15.00");
        AddLine(Invoice, 4, QStringLiteral("MARG"), QStringLiteral("Margherita"), QStringLiteral("Large"), 1, "92.50");

        settings.SetAdoConnection(&con);
        settings.Load(1);
        // Saved so that TearDown can restore the program-wide settings pointer.
        m_previous = OrvikSettings;
        OrvikSettings = &settings;
    }
    void TearDown() override
    {
        OrvikSettings = m_previous;
        TDatabaseTest::TearDown();
    }

    void AddShift(int invoiceLink, const QString &empNum)
    {
        TAdoCommand insert(&con);
        insert.SetCommandText(
            QStringLiteral("INSERT INTO Attend (InvoiceLink, EmpNum, InDateTime, ClockedOut) VALUES (:Link, :EmpNum, :In, 0)"));
        insert.ParamByName(QStringLiteral("Link")).SetInteger(invoiceLink);
        insert.ParamByName(QStringLiteral("EmpNum")).SetString(empNum);
        // Subtracts 2/24 of a day, which is two hours on the day-based TDateTime scale.
        insert.ParamByName(QStringLiteral("In")).SetDateTime(Now - 2.0 / 24);
        insert.Execute();
    }

    // A completed delivery of 15,00 taken now by the cashier's shift 2, its driver's shift 1.
    void AddInvoice(int invoiceNum, int orderNum, int driverLink)
    {
        TAdoCommand insert(&con);
        // Only invoice number, order number and driver shift vary. Customer 1, cashier shift 2,
        // delivery charge 15, tendered 300 and change 28,10 are fixed in the SQL.
        insert.SetCommandText(QStringLiteral(
            "INSERT INTO Invoices (InvoiceNum, OrderNum, Date, TransType, Status, CustLink, CashierLink, DriverLink, DelivChg, "
            "Completed, [Adhoc Note], Tendered, Change) VALUES (:InvoiceNum, :OrderNum, :Date, 3, 0, 1, 2, :DriverLink, 15, 1, "
            "'Ring twice', 300, 28.10)"));
        insert.ParamByName(QStringLiteral("InvoiceNum")).SetInteger(invoiceNum);
        insert.ParamByName(QStringLiteral("OrderNum")).SetInteger(orderNum);
        insert.ParamByName(QStringLiteral("Date")).SetDateTime(Now);
        insert.ParamByName(QStringLiteral("DriverLink")).SetInteger(driverLink);
        insert.Execute();
    }

    void AddLine(int invoiceNum, int lineNum, const QString &code, const QString &description, const QString &size, double quantity,
                 const char *price, int parent = -1, const QString &status = QString())
    {
        TAdoCommand insert(&con);
        insert.SetCommandText(QStringLiteral(
            "INSERT INTO LineItem (InvoiceNum, LineNum, ParentLineNum, fkPicklistsID, Code, ItemDesc, Size, Quantity, Price, LineTotal, "
            "LineDisc, InvDisc, Status) VALUES (:InvoiceNum, :LineNum, :Parent, -1, :Code, :ItemDesc, :Size, :Quantity, :Price, :Total, "
            "0, 0, :Status)"));
        insert.ParamByName(QStringLiteral("InvoiceNum")).SetInteger(invoiceNum);
        insert.ParamByName(QStringLiteral("LineNum")).SetInteger(lineNum);
        // -1 marks a top-level line; fkPicklistsID is always -1 here.
        insert.ParamByName(QStringLiteral("Parent")).SetInteger(parent);
        insert.ParamByName(QStringLiteral("Code")).SetString(code);
        insert.ParamByName(QStringLiteral("ItemDesc")).SetString(description);
        insert.ParamByName(QStringLiteral("Size")).SetString(size);
        insert.ParamByName(QStringLiteral("Quantity")).SetFloat(quantity);
        insert.ParamByName(QStringLiteral("Price")).SetCurrency(Rand(price));
        // LineTotal is price times quantity, so "92.50" at quantity 1 gives 92,50. Line and
        // invoice discounts are stored as zero.
        insert.ParamByName(QStringLiteral("Total")).SetCurrency(Rand(price).MulDouble(quantity));
        insert.ParamByName(QStringLiteral("Status")).SetString(status);
        insert.Execute();
    }

    // This till's link to the printer, as printing reads it.
    const TOrvikPrintersItem &Link(const char *printerName)
    {
        // Searches the loaded settings, not the database, so a database change is only seen after
        // RefreshThisTill.
        const TOrvikPrinters &links = settings.ThisTill().Printers;
        for (int i = 0; i < links.Count(); ++i)
            if (links.Items(i)->Printer().Name() == QLatin1String(printerName))
                return *links.Items(i);
        throw std::runtime_error("no such printer link");
    }
    // A setting of till 1 stored, and this till's settings read again, as after a save.
    void SetTillSetting(const char *item, const char *value)
    {
        // Delete then insert, so the setting has exactly one row whether or not it existed before.
        // Item and value are pasted into the SQL text and must contain no single quote.
        con.Exec(QStringLiteral("DELETE FROM SysData WHERE Class = '1' AND Item = '%1'").arg(QLatin1String(item)));
        con.Exec(QStringLiteral("INSERT INTO SysData (Class, Item, Value) VALUES ('1', '%1', '%2')")
                     .arg(QLatin1String(item), QLatin1String(value)));
        // Reloads this till's settings so that printing reads the new value.
        settings.RefreshThisTill();
    }
    // The link to that printer changed in the database (assignments of its columns), likewise.
    void UpdateLink(const char *printerName, const char *assignments)
    {
        // assignments is raw SQL pasted after SET, such as "Copies = 2". The printer name is
        // pasted as well.
        con.Exec(QStringLiteral("UPDATE TillsLinkPrinters SET %1 WHERE fkPrintersID = (SELECT PrintersID FROM Printers WHERE Name = '%2')")
                     .arg(QLatin1String(assignments), QLatin1String(printerName)));
        settings.RefreshThisTill();
    }

    // The paper of a captured job, one text a line.
    static QStringList PaperOf(const QByteArray &bytes)
    {
        QStringList lines;
        // Turns the captured bytes into paper lines through EscPos::Paper and trims each one, so
        // leading and trailing spaces do not count in comparisons.
        for (const EscPos::TPaperLine &line : EscPos::Paper(bytes, 42))
            lines << line.Text().trimmed();
        return lines;
    }
    static QStringList Devices(const TCapturingPorts &ports)
    {
        QStringList devices;
        // One entry per captured job in order, so a device that printed twice appears twice.
        for (const TCapturingPorts::TJob &job : ports.Jobs)
            devices << job.device;
        return devices;
    }

    // Members are built with the fixture, before SetUp, so the fixed clock and locale cover the
    // database setup too.
    TFixedClock clock{Now};
    TFixedLocale locale;
    TOrvikSettings settings;
    TCapturingPorts ports;
    // Read from the database in SetUp, because the id is assigned there.
    qlonglong kitchenID = 0;

private:
    TOrvikSettings *m_previous = nullptr;
};
