/*
 * Shared pieces for slip-printing tests: a fixed locale, a currency helper, and TSlipFixture, a
 * ready invoice document with its printer link and kitchen printer. The constructor sets up the
 * link as an Epson narrow invoice printer on one device, direct to port, one copy. It also builds
 * five lines, each routed to the kitchen printer except the last. Fill copies fixed shop, customer
 * and total values and the lines into a TPrintInvoice, then runs the optional document hook, so a
 * test's changes override the defaults. Production turns the same link into the kitchen's
 * production printer.
 */
#pragma once

#include "printing/clsPrintInvoice.h"
#include "support/CapturingPorts.h"

#include <QLocale>
#include <functional>

// The shop's workstation format for every slip test: South African English, so amounts
// read "R185,40" and grouping uses a no-break space (a Windows-1252 byte of its own).
class TFixedLocale {
public:
    // Sets the process-wide default locale, and the destructor restores the system one. With
    // nested instances, the inner one's end already restores the system locale.
    TFixedLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::SouthAfrica)); }
    ~TFixedLocale() { QLocale::setDefault(QLocale::system()); }
};

inline Currency Rand(const char *amount)
{
    // Amounts are written as Latin-1 text such as "92.50" and handed to Currency::FromString.
    return Currency::FromString(QString::fromLatin1(amount));
}

// One slip to print: a delivery of five lines for 185,40 on an Epson narrow invoice
// printer; a case changes what it needs before Print.
struct TSlipFixture {
    static constexpr int InvoicePrinterID = 1;
    static constexpr int KitchenPrinterID = 2;

    TSlipFixture()
    {
        SetPrinter(InvoicePrinterID, QStringLiteral("Counter Slip"), pcInvoicePrinter, ptNarrow, pmEpson);
        link.SetDevice(QStringLiteral("/dev/usb/lp0"));
        link.SetDirectToPort(true);
        link.SetCopies(1);
        kitchen.SetPrintersID(KitchenPrinterID);
        kitchen.SetCategory(pcProductionPrinter);
        lines = {
            Line(1, QStringLiteral("Large"), QStringLiteral("Margherita"), QStringLiteral("PIZZA"), "92.50"),
            Line(1, QString(), QStringLiteral("Extra cheese"), QStringLiteral("Extra"), "12.90", 0),
            Line(1, QString(), QStringLiteral("Onions"), QStringLiteral("None"), "0.00", 0),
            Line(2, QString(), QStringLiteral("Garlic bread with herb butter"), QStringLiteral("STARTER"), "25.00"),
            Line(1, QStringLiteral("2L"), QStringLiteral("Coca-Cola"), QStringLiteral("DRINKS"), "15.00"),
        };
        // The Coca-Cola line is left with no printer; the other four keep the kitchen.
        lines.last().Printers.clear();
    }

    // A line for the kitchen printer; a parent number makes it a child line.
    TPrintLine Line(double quantity, const QString &size, const QString &description, const QString &category, const char *price,
                    int parent = -1)
    {
        // LineTotal is price times quantity: the garlic bread, 2 at 25,00, totals 50,00.
        TPrintLine l;
        l.Quantity = quantity;
        l.Size = size;
        l.Description = description;
        l.CategoryDescription = category;
        l.Price = Rand(price);
        l.LineTotal = l.Price.MulDouble(quantity);
        // -1 means a top-level line. The constructor uses 0 to hang the cheese and onions under
        // the first line, the Margherita.
        l.ParentLineNum = parent;
        // Stores the address of the member kitchen. A copied fixture's lines still point at the
        // original's kitchen, and a line must not outlive its fixture.
        l.Printers.append(&kitchen);
        return l;
    }

    // The link becomes the kitchen's production printer.
    void Production(int type = ptNarrow, int model = pmEpson)
    {
        SetPrinter(KitchenPrinterID, QStringLiteral("Kitchen"), pcProductionPrinter, type, model);
    }
    void SetPrinter(int id, const QString &name, quint8 category, int type, int model)
    {
        // Edits the printer inside the link in place, so Production overwrites the invoice printer
        // set by the constructor.
        T_PrintersItem &p = link.Printer();
        p.SetPrintersID(id);
        p.SetName(name);
        p.SetCategory(category);
        p.SetType(type);
        p.SetModel(model);
    }

    void Fill(TPrintInvoice &doc) const
    {
        doc.SetOrderNumber(QStringLiteral("101"));
        doc.SetBusinessName(QStringLiteral("Tessaron Pizza"));
        doc.SetBranchName(QStringLiteral("Hilton"));
        doc.SetPhoneNumber(QStringLiteral("021 555 0100"));
        doc.SetStoreMessage(QStringLiteral("Thank you for your business"));
        doc.SetVatNumber(QStringLiteral("4012345678"));
        doc.SetCashierName(QStringLiteral("Grace Mahlangu"));
        doc.SetTransType(ttDelivery);
        doc.SetTimeText(QStringLiteral("18:30"));
        doc.SetDateText(QStringLiteral("5 Mar 2024"));
        doc.SetDueTimeText(QStringLiteral("19:15"));
        doc.SetInvoiceNumber(QStringLiteral("12345"));
        doc.SetCustomerName(QStringLiteral("Nkosi, Themba"));
        doc.SetCustomerFlat(QStringLiteral("Flat 4"));
        doc.SetCustomerAddress2(QStringLiteral("Belvedere Court"));
        doc.SetCustomerStreet(QStringLiteral("112 Camp Ground Road"));
        doc.SetCustomerSuburb(QStringLiteral("Rondebosch"));
        doc.SetCustomerTelephone(QStringLiteral("021 555 0123"));
        doc.SetCustomerCell(QStringLiteral("082 555 0199"));
        doc.SetMapReference(QStringLiteral("B2"));
        doc.SetCustomerDescription(QStringLiteral("Gate code 4711, ring twice. The dog is friendly but loud; knock on the kitchen window"));
        doc.SetInvoiceNote(QStringLiteral("Please bring extra napkins and plates for the whole table"));
        doc.SetOffCode(QStringLiteral("3/101/Grace Mahlangu/B2/185.40"));
        doc.SetDeliveryCharge(Rand("15.00"));
        doc.SetVat(Rand("20.93"));
        doc.SetSubtotal(Rand("185.40"));
        doc.SetSubtotalExcl(Rand("162.63"));
        doc.SetTotal(Rand("185.40"));
        doc.SetTendered(Rand("200.00"));
        doc.SetChange(Rand("14.60"));
        doc.Lines.VatRate = 14;
        bool first = true;
        for (const TPrintLine &line : lines) {
            // true is passed with the first line only and false with every later one.
            doc.AddLine(first, line);
            first = false;
        }
        // The hook runs last, so it can override any value set above.
        if (document)
            document(doc);
    }

    TSlipSettings settings;
    TOrvikPrintersItem link;
    T_PrintersItem kitchen;
    QList<TPrintLine> lines;
    std::function<void(TPrintInvoice &)> document;  // changes to the filled document
};
