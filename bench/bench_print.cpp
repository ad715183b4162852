#include "base/modMsgDlgs.h"
#include "data/AdoObjects.h"
#include "data/DemoShop.h"
#include "data/Schema.h"
#include "printing/PrinterPort.h"
#include "printing/clsPrintInvoice.h"
#include "printing/modOrvikPrinters.h"
#include "records/clsOrvikSettings.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

// Printing a delivery of 30 lines on the invoice printer: the whole print from the invoice
// number (loading the transaction, its lines, customer and shifts, the price-to-printer
// links, filling the slip and writing it) on SQLite with a year of history, and the narrow
// slip's rendering alone. The port is a memory sink: no device, network or spooler time.

namespace {

constexpr int SlipLines = 30;

// Ports that keep the bytes of the last job in memory.
class TMemoryPorts final : public TPrinterPorts {
public:
    TMemoryPorts() { SetPrinterPorts(this); }
    ~TMemoryPorts() override { SetPrinterPorts(nullptr); }
    std::unique_ptr<TPrinterPort> Open(const QString &) override
    {
        bytes.clear();
        return std::make_unique<TSink>(bytes);
    }
    QByteArray bytes;

private:
    class TSink final : public TPrinterPort {
    public:
        explicit TSink(QByteArray &bytes) : m_bytes(bytes) {}
        void Write(const QByteArray &b) override { m_bytes += b; }
        void Close() override {}

    private:
        QByteArray &m_bytes;
    };
};

// The demo shop with 365 days of closed invoices and one open delivery of 30 lines, whose
// number is returned; this till's invoice printer is the memory sink.
int MakeShop(TAdoConnection &con, const QString &file)
{
    QFile::remove(file);
    con.SetConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + file + u';');
    con.Open();
    con.BeginTransaction();
    Schema::Create(con);
    TDemoShop(con).Seed();
    con.Commit();
    TDemoShop shop(con);
    shop.WriteHistory(365);
    const int invoice = shop.WriteOrder(DateTimes::Now() + 0.02);
    // Its lines again, renumbered, until there are 30.
    for (;;) {
        TAdoQuery count(&con);
        count.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM LineItem WHERE InvoiceNum = %1").arg(invoice));
        count.Open();
        const int have = static_cast<int>(count.FieldByName(QStringLiteral("N")).AsInteger());
        count.Close();
        if (have >= SlipLines)
            break;
        con.Exec(QStringLiteral("INSERT INTO LineItem (InvoiceNum, LineNum, ParentLineNum, fkPicklistsID, Date, Code, ItemDesc, Size, "
                                "Quantity, Price, LineTotal, LineDisc, InvDisc, Status) SELECT InvoiceNum, LineNum + %2, -1, "
                                "fkPicklistsID, Date, Code, ItemDesc, Size, Quantity, Price, LineTotal, LineDisc, InvDisc, Status "
                                "FROM LineItem WHERE InvoiceNum = %1 AND LineNum < %3")
                     .arg(invoice)
                     .arg(have)
                     .arg(SlipLines - have));
    }
    con.Exec(QStringLiteral("UPDATE TillsLinkPrinters SET Device = 'memory', DirectToPort = 1"));
    return invoice;
}

struct TShop {
    TShop()
    {
        const QString folder = QDir::tempPath() + QStringLiteral("/trelvo-bench-print");
        QDir().mkpath(folder);
        invoice = MakeShop(con, folder + QStringLiteral("/print.db"));
        settings.SetAdoConnection(&con);
        settings.Load(1);
        OrvikSettings = &settings;
    }
    TAdoConnection con;
    TOrvikSettings settings;
    int invoice = 0;
};

TShop &Shop()
{
    static TShop shop;
    return shop;
}

void BM_PrintTransaction(benchmark::State &state)
{
    TShop &shop = Shop();
    TMemoryPorts ports;
    for (auto _ : state) {
        modOrvikPrinters::PrintTransaction(shop.invoice, psInvoicePrinters, true, false, false);
        benchmark::DoNotOptimize(ports.bytes.data());
    }
    if (ports.bytes.isEmpty())
        state.SkipWithError("nothing was printed");
    state.counters["bytes"] = static_cast<double>(ports.bytes.size());
}
BENCHMARK(BM_PrintTransaction)->Unit(benchmark::kMillisecond);

// The narrow slip of 30 lines from a filled document to bytes in memory.
void BM_RenderNarrowSlip(benchmark::State &state)
{
    TPrintInvoice doc;
    TOrvikPrintersItem link;
    link.Printer().SetType(ptNarrow);
    link.Printer().SetCategory(pcInvoicePrinter);
    link.SetDevice(QStringLiteral("memory"));
    link.SetDirectToPort(true);
    link.SetCopies(1);
    doc.SetBusinessName(QStringLiteral("Tessaron Pizza"));
    doc.SetTransType(ttDelivery);
    doc.SetOrderNumber(QStringLiteral("101"));
    doc.SetInvoiceNote(QStringLiteral("Please bring extra napkins and plates for the whole table"));
    doc.SetCustomerName(QStringLiteral("Nkosi, Themba"));
    doc.SetMapReference(QStringLiteral("B2"));
    doc.SetTotal(Currency::FromUnits(1234));
    for (int i = 0; i < SlipLines; ++i) {
        TPrintLine line;
        line.Quantity = 1 + i % 3;
        line.Size = QStringLiteral("Large");
        line.Description = QStringLiteral("Menu item number %1").arg(i);
        line.CategoryDescription = i % 5 == 4 ? QStringLiteral("EXTRA") : QStringLiteral("PIZZA");
        line.Price = Currency::FromUnits(45);
        line.LineTotal = line.Price * static_cast<int>(line.Quantity);
        doc.AddLine(i == 0, line);
    }
    TMemoryPorts ports;
    for (auto _ : state) {
        doc.Print(link);
        benchmark::DoNotOptimize(ports.bytes.data());
    }
    state.counters["bytes"] = static_cast<double>(ports.bytes.size());
}
BENCHMARK(BM_RenderNarrowSlip)->Unit(benchmark::kMicrosecond);

}  // namespace
