/*
 * Times a 30-line delivery slip drawn as a PDF, first with no pictures and then with generated
 * header and footer pictures. A fixture holds a temporary folder, a PDF printer list with one roll
 * printer, and a printer link that names that printer. Each Print fills a new invoice document and
 * installs the drawing and the printers as globals. It then prints through the link and removes
 * both globals again.
 */
#include "printing/PrintLibrary.h"
#include "printing/SystemPrinters.h"
#include "printing/clsPrintInvoice.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// A delivery of 30 lines drawn through a printer driver: the slip laid out with the page
// model and written as a PDF file (80 mm roll, 203 dpi) into a temporary folder, with no
// pictures and with a header and a footer picture. Not measured: loading the invoice (see
// bench_print) and the spooler's time once the file is handed to CUPS.

namespace {

constexpr int SlipLines = 30;

struct TDrawnSlipBench {
    // dir is declared before printers, so it is built first and its path is valid here.
    TDrawnSlipBench() : printers(dir.path())
    {
        printers.Add(QStringLiteral("Counter"), TPaper::Roll80());
        // The link's device uses the same name as the PDF printer added above.
        T_PrintersItem &p = link.Printer();
        p.SetPrintersID(1);
        p.SetName(QStringLiteral("Counter"));
        p.SetCategory(pcInvoicePrinter);
        p.SetType(ptNarrow);
        link.SetDevice(QStringLiteral("Counter"));
        link.SetDirectToPort(false);
        link.SetCopies(1);
    }

    void Fill(TPrintInvoice &doc)
    {
        using TSetter = void (TPrintInvoice::*)(const QString &);
        // Pointers to member setters let one loop apply every text field.
        const std::pair<TSetter, const char *> texts[] = {
            {&TPrintInvoice::SetOrderNumber, "101"},
            {&TPrintInvoice::SetBusinessName, "Tessaron Pizza"},
            {&TPrintInvoice::SetBranchName, "Hilton"},
            {&TPrintInvoice::SetPhoneNumber, "021 555 0100"},
            {&TPrintInvoice::SetStoreMessage, "Thank you for your business"},
            {&TPrintInvoice::SetVatNumber, "4012345678"},
            {&TPrintInvoice::SetCashierName, "Grace Mahlangu"},
            {&TPrintInvoice::SetTimeText, "18:30"},
            {&TPrintInvoice::SetDateText, "5 Mar 2024"},
            {&TPrintInvoice::SetInvoiceNumber, "12345"},
            {&TPrintInvoice::SetCustomerName, "Nkosi, Themba"},
            {&TPrintInvoice::SetCustomerStreet, "112 Camp Ground Road"},
            {&TPrintInvoice::SetCustomerSuburb, "Rondebosch"},
            {&TPrintInvoice::SetCustomerTelephone, "021 555 0123"},
            {&TPrintInvoice::SetMapReference, "B2"},
            {&TPrintInvoice::SetCustomerDescription, "Gate code 4711, ring twice. The dog is friendly but loud"},
            {&TPrintInvoice::SetOffCode, "3/101/Grace Mahlangu/B2/465.00"},
        };
        for (const auto &[setter, text] : texts)
            (doc.*setter)(QString::fromUtf8(text));
        doc.SetTransType(ttDelivery);
        doc.SetDeliveryCharge(Currency::FromUnits(15));
        doc.SetVat(Currency::FromUnits(57));
        doc.SetSubtotal(Currency::FromUnits(465));
        // The totals are fixed amounts and are not summed from the lines added below.
        doc.SetTotal(Currency::FromUnits(465));
        // The quantity cycles through 1, 2, 3, and only odd lines get a size. Take i = 4: the
        // quantity is 2, there is no size, the category is EXTRA and the line total is 15 × 2 =
        // 30.
        for (int i = 0; i < SlipLines; ++i) {
            TPrintLine line;
            line.Quantity = 1 + i % 3;
            line.Size = i % 2 ? QStringLiteral("Large") : QString();
            line.Description = QStringLiteral("Menu item number %1").arg(i + 1);
            line.CategoryDescription = i % 5 == 4 ? QStringLiteral("EXTRA") : QStringLiteral("PIZZA");
            line.Price = Currency::FromUnits(15);
            line.LineTotal = line.Price * static_cast<int>(line.Quantity);
            // The first argument is true only for the first line.
            doc.AddLine(i == 0, line);
        }
    }

    bool Print(const QStringList &images)
    {
        TPrintInvoice doc;
        Fill(doc);
        doc.Lines.VatRate = 15;
        // The slip goes to the installed drawing, on the PDF printer.
        TSystemDrawing drawing(images);
        // Both globals are cleared after printing so they do not point at the drawing, which is
        // destroyed when this method returns.
        SetDrawnPrinting(&drawing);
        SetSystemPrinters(&printers);
        const bool printed = doc.Print(link);
        SetSystemPrinters(nullptr);
        SetDrawnPrinting(nullptr);
        return printed;
    }

    QTemporaryDir dir;
    TPdfPrinters printers;
    TOrvikPrintersItem link;
};

void Picture(const QString &file, int height)
{
    // The outline reaches column 575 and row height − 1, the last pixel column and row of the
    // image.
    QImage image(576, height, QImage::Format_Mono);
    image.fill(0);
    QPainter p(&image);
    p.drawRect(0, 0, 575, height - 1);
    p.end();
    image.save(file, "BMP");
}

void BM_DrawnSlip30Lines(benchmark::State &state)
{
    TDrawnSlipBench bench;
    QTemporaryDir images;
    // With argument 0 the folder stays empty but is still passed, so the two runs differ only in
    // whether picture files exist.
    if (state.range(0)) {
        Picture(images.filePath(QStringLiteral("Header.bmp")), 120);
        Picture(images.filePath(QStringLiteral("Footer.bmp")), 120);
    }
    for (auto _ : state)
        if (!bench.Print({images.path()}))
            state.SkipWithError("nothing printed");
    // The size reported is that of the newest file the PDF printers hold after the last iteration.
    state.counters["bytes"] = static_cast<double>(QFileInfo(bench.printers.Files().last()).size());
    state.SetLabel(state.range(0) ? "with header and footer pictures" : "no pictures");
}
// Each argument runs nine repetitions, and only their aggregates are reported.
BENCHMARK(BM_DrawnSlip30Lines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
