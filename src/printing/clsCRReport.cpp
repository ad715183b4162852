/*
 * Prints a report template for one invoice on a system printer. SetReportName resolves the stored
 * name to a file through FindReportFile and loads the template. Print turns the selection formula
 * into a query, loads the invoice and fills its document, keeps the transaction lines the query
 * returns and opens one job on the named printer. TReportPainter draws the header band once, the
 * detail band once per chosen line and then the footer band, once per copy. TCRInvoice sets the
 * formula, copies, device and seven positional parameters from each link before calling the base
 * Print; SetReportName must come first, since it replaces the template and with it the parameters.
 */
#include "clsCRReport.h"

#include "ReportFiles.h"
#include "SystemPrinters.h"
#include "base/clsEVxException.h"
#include "base/modUtils.h"
#include "clsPrintInvoice.h"
#include "clsPrintObject.h"
#include "data/AdoObjects.h"
#include "modOrvikPrinters.h"
#include "records/clsTransactions.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cmath>

namespace {

const QString RaisedIn = QStringLiteral("TCRReport.Print");
const QString DefaultFont = QStringLiteral("Arial Narrow");
constexpr double DefaultFontSize = 10;
constexpr double BottomReserve = 0.25;  // inches kept free at the foot of each page

// Draws the bands of a report for one invoice on a page.
class TReportPainter {
public:
    // Only the printable width is kept and the height is dropped: bands are written line by line,
    // and moving to a new page is left to the auto paging that TCRReport::Print turns on.
    TReportPainter(TPrintObject &po, const TReportTemplate &report, const TPrintInvoice &doc, const QStringList &imageFolders)
        : m_po(po), m_report(report), m_doc(doc), m_imageFolders(imageFolders)
    {
        int height = 0;
        m_po.GetPrintableArea(m_width, height);
    }

    // The default font is set first, so a header with no Font command draws in it; a Font command
    // then holds for every later command, across bands. With three chosen lines this draws the
    // header band, the detail band three times and the footer band.
    void Draw(const QList<const TLineitemItem *> &lines)
    {
        m_po.SetFont(DefaultFont, DefaultFontSize);
        Band(m_report.Header, nullptr);
        for (const TLineitemItem *line : lines)
            Band(m_report.Detail, line);
        Band(m_report.Footer, nullptr);
    }

private:
    void Band(const QList<TReportCommand> &band, const TLineitemItem *line)
    {
        for (const TReportCommand &c : band)
            Command(c, line);
    }

    // Parameter references are matched by name, ignoring case, among the report's parameters, and
    // an unknown one gives an empty string. Other fields come from ReportFieldValue for the
    // invoice and the current line, which is null in the header and footer; a field with no value
    // gives an empty string. The use record collects how the fields came out, for LeftOut.
    QString Expand(const QString &text, const TLineitemItem *line, TFieldUse &use) const
    {
        return ExpandFields(
            text,
            [&](const QString &name, bool parameter) {
                if (parameter) {
                    for (const TReportParameter &p : m_report.Parameters)
                        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                            return p.value.toString();
                    return QString();
                }
                return ReportFieldValue(name, m_doc, line).value_or(QString());
            },
            &use);
    }

    void Command(const TReportCommand &c, const TLineitemItem *line)
    {
        TFieldUse condition;
        // A condition that expands to blank or whitespace skips the command. It fills its own use
        // record, so its fields do not count toward leaving out the text.
        if (!c.condition.isEmpty() && (Expand(c.condition, line, condition).trimmed().isEmpty()))
            return;
        // The text and the right-hand part feed one use record, so a Pair is judged on the fields
        // of both sides together.
        TFieldUse use;
        const QString text = Expand(c.text, line, use);
        const QString right = Expand(c.right, line, use);
        // A line whose fields all come to nothing is left out (an address without its flat).
        if (use.LeftOut())
            return;
        switch (c.kind) {
        case TReportCommand::Font: m_po.SetFont(c.fontName, c.fontSize, c.fontStyle); break;
        case TReportCommand::Text: m_po.WriteLine(text, 0, -1); break;
        case TReportCommand::Centre: m_po.WriteLineCentered(text, -1); break;
        // Justified against an empty left part, which puts the text against the right edge of the
        // width.
        case TReportCommand::Right: m_po.WriteLine(m_po.JustifyPair(QString(), text, m_width), 0, -1); break;
        case TReportCommand::Pair: m_po.WriteLine(m_po.JustifyPair(text, right, m_width), 0, -1); break;
        case TReportCommand::Wrap:
            // Each piece that SplitToWidth gives, sized to the width, is written as a line of its
            // own.
            for (const QString &piece : m_po.SplitToWidth(text, m_width))
                m_po.WriteLine(piece, 0, -1);
            break;
        case TReportCommand::Rule: {
            // Builds two more underscores than fit (width / underscore width + 2), then keeps only
            // the first piece that fits. For a 500-pixel width and 8-pixel underscores that is 64,
            // cut back to what fits the line. The max(1, …) keeps the division away from zero.
            const int underscore = std::max(1, m_po.TextWidth(QStringLiteral("_")));
            m_po.WriteLine(m_po.SplitToWidth(QString(m_width / underscore + 2, u'_'), m_width).first(), 0, -1);
            break;
        }
        case TReportCommand::Feed:
            // A count of zero or less writes no lines.
            for (int i = 0; i < c.count; ++i)
                m_po.WriteLine(QString(), 0, -1);
            break;
        case TReportCommand::Picture: Picture(c.text); break;
        }
    }

    // Scaled to the width, below the last line; a missing picture is left out.
    void Picture(const QString &name)
    {
        QImage image;
        const QString file = FindImage(name, m_imageFolders);
        if (file.isEmpty() || !image.load(file) || image.width() <= 0)
            return;
        // The aspect ratio is kept: a 200 × 100 image on a 500-pixel width is drawn 250 pixels
        // high.
        const int height = static_cast<int>(std::lround(static_cast<double>(image.height()) * m_width / image.width()));
        int top = 0, bottom = 0, right = 0, left = 0;
        m_po.GetGutters(top, bottom, right, left);
        m_po.NextLine();
        // The picture starts on a fresh line. Its row is the current y in pixels less the top
        // gutter, and never below 0.
        const int row = std::max(0, m_po.CurrentYPixels() - top);
        m_po.DrawBitmap(QRect(0, row, m_width, height), image);
        // Moves y back by one line height, taking back the advance made by NextLine.
        m_po.SetY(m_po.GetY() - m_po.LineHeight());
    }

    TPrintObject &m_po;
    const TReportTemplate &m_report;
    const TPrintInvoice &m_doc;
    const QStringList &m_imageFolders;
    int m_width = 0;
};

}  // namespace

// Backslashes become slashes so that a stored Windows path can be tested here. Only an absolute
// path that exists is returned as it stands; a relative one always goes to the folder search,
// where the first listed file whose Name matches the display name (ignoring case) wins.
QString FindReportFile(const QString &reportFileName, const QStringList &folders)
{
    const QString stored = TrimBlanks(reportFileName);
    if (stored.isEmpty())
        return {};
    const QString path = QString(stored).replace(u'\\', u'/');
    if (QFileInfo(path).isAbsolute() && QFileInfo::exists(path))
        return path;
    // A name from a Windows till ("CRRpts\Printer\Invoice.rpt") or from another computer.
    const QString name = ReportDisplayName(stored);
    for (const TReportFile &file : ListReportFiles(folders))
        if (file.Name.compare(name, Qt::CaseInsensitive) == 0)
            return file.Path;
    return {};
}

TCRReport::TCRReport(TSystemPrinters *printers, QStringList imageFolders) : m_printers(printers), m_imageFolders(std::move(imageFolders))
{
    // The qualified call runs only the base defaults; a TCRInvoice gets its invoice number of -1
    // from its own member initialiser.
    TCRReport::SetDefaults();
}

void TCRReport::SetDefaults()
{
    Copies = 1;
}

TSystemPrinters &TCRReport::Printers() const
{
    // With no printers given, the program's SystemPrinters() is used, looked up on each call.
    return m_printers ? *m_printers : SystemPrinters();
}

void TCRReport::SetReportName(const QString &name)
{
    // The name is stored before the lookup. ReportName therefore shows the new name even when the
    // file is not found, while the throw leaves the earlier template in place.
    m_reportName = name;
    const QString file = FindReportFile(name, ReportFolders());
    if (file.isEmpty())
        throw EVxException(QStringLiteral("Report file \"") + TrimBlanks(name) + QStringLiteral("\" was not found (looked in ") +
                               ReportFolders().join(QStringLiteral(", ")) + u')',
                           QStringLiteral("TCRReport.Load"));
    m_template = TReportTemplate::Load(file);
}

bool TCRReport::Print()
{
    // A blank name returns false before anything is loaded or opened.
    if (TrimBlanks(m_reportName).isEmpty())
        return false;
    // Parameter references in the formula resolve against the template's parameters by name,
    // ignoring case; an unknown name gives nullopt.
    const TLineSelection selection = SelectLines(SelectionFormula, [&](const QString &name) -> std::optional<QVariant> {
        for (const TReportParameter &p : m_template.Parameters)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                return p.value;
        return std::nullopt;
    });

    TTransaction t;
    if (!modOrvikPrinters::LoadForPrinting(t, selection.invoiceNum))
        throw EVxException(QStringLiteral("No invoice information for invoice number: ") + QString::number(selection.invoiceNum), RaisedIn);
    TPrintInvoice doc;
    modOrvikPrinters::FillDocument(doc, t, false);
    // The chosen lines, in their order, from the loaded invoice.
    TAdoQuery query(t.AdoConnection());
    query.SetSQL(selection.sql);
    // The query's parameters are named S0, S1, … by their position in selection.values. String
    // values are bound as strings, and every other value as an integer through toLongLong.
    for (qsizetype i = 0; i < selection.values.size(); ++i) {
        TParameter &p = query.ParamByName(QStringLiteral("S") + QString::number(i));
        if (selection.values[i].typeId() == QMetaType::QString)
            p.SetString(selection.values[i].toString());
        else
            p.SetInteger(selection.values[i].toLongLong());
    }
    query.Open();
    QList<const TLineitemItem *> lines;
    // Every transaction line with the row's LineitemID is added, in the order of the rows. An id
    // that is not among the lines adds nothing, and a repeated row adds its line again.
    for (query.First(); !query.Eof(); query.Next()) {
        const qlonglong id = query.FieldByName(QStringLiteral("LineitemID")).AsInteger();
        for (int i = 0; i < t.Lines.Count(); ++i)
            if (t.Lines.Items(i)->LineitemID == id)
                lines.append(t.Lines.Items(i));
    }
    query.Close();

    // The printer is looked up only after the data is loaded, so a missing invoice is reported
    // ahead of a missing printer.
    const QString device = TrimBlanks(PrinterName);
    const QString printer = Printers().Find(device);
    if (printer.isEmpty())
        throw EVxException(QStringLiteral("Could not find the printer [") + device + u']', RaisedIn);
    // The job title is the template's base name followed by the invoice number, e.g. "Invoice
    // 1234" for Invoice.rpt and invoice 1234.
    const std::unique_ptr<TPrinterJob> job = Printers().Open(printer, QFileInfo(m_template.File).completeBaseName() + QStringLiteral(" ") +
                                                                          QString::number(selection.invoiceNum));
    TPrintObject po(job->Printer());
    po.Start();
    po.SetMargins(0, 0, 0, 0);
    int top = 0, bottom = 0, right = 0, left = 0;
    po.GetGutters(top, bottom, right, left);
    // The detail area runs down to the physical height, less the bottom gutter and the 0.25-inch
    // reserve. On an 11-inch page with a 0.2-inch gutter that is 10.55 inches; with auto paging,
    // lines past it go to a new page.
    po.SetDetailArea(0, po.PhysicalHeightInches() - po.PixelsToInchesY(bottom) - BottomReserve);
    po.SetAutoPaging(true);
    // Copies below 1 still print once. Every copy after the first starts on a new page, and a
    // fresh painter for each copy starts it in the default font again.
    for (int copy = 0; copy < std::max(1, Copies); ++copy) {
        if (copy > 0)
            po.NewPage();
        TReportPainter(po, m_template, doc, m_imageFolders).Draw(lines);
    }
    // The job is submitted only after every copy has been drawn.
    po.Finish();
    job->Submit();
    return true;
}

void TCRInvoice::SetInvoiceNumber(int value)
{
    // Zero and negative numbers are ignored, and the previous number stays.
    if (value > 0)
        m_invoiceNumber = value;
}

void TCRInvoice::SetDefaults()
{
    TCRReport::SetDefaults();
    // Back to -1 once the base defaults have been set.
    m_invoiceNumber = -1;
}

bool TCRInvoice::Print()
{
    // The shop texts are read once and used for every link.
    const modOrvikPrinters::TShopTexts texts = modOrvikPrinters::ShopTexts();
    bool result = false;
    for (const TOrvikPrintersItem *link : Links) {
        // A link with a blank report name is skipped. The result is that of the last link printed,
        // or false when none names a report. A missing report file throws and stops the loop at
        // that link.
        if (TrimBlanks(link->ReportFileName()).isEmpty())
            continue;
        SetReportName(link->ReportFileName());
        const bool invoicePrinter = link->Printer().Category() == pcInvoicePrinter;
        // On an invoice printer every line of the invoice is selected; on any other printer only
        // the lines linked to that printer's id.
        SelectionFormula = invoicePrinter
                               ? QStringLiteral("{INVOICES.INVOICENUM}={?INVOICENUM}")
                               : QStringLiteral("{INVOICES.INVOICENUM}={?INVOICENUM} AND {PricesLinkPrinters.fkPrintersID}={?PRINTERID}");
        Copies = link->Copies();
        PrinterName = link->Device();
        QList<TReportParameter> &params = ParamFields();
        // Values are assigned by position: invoice number, printer id, business name, branch,
        // phone, VAT number and store message. Parameters past the seventh keep their values, and
        // fewer than seven throws, naming the file and its parameters line.
        const QList<QVariant> values = {m_invoiceNumber, link->fkPrintersID(), texts.busName, texts.busBranch,
                                        texts.phoneNum,  texts.vatRegNum,      texts.storeMsg};
        if (params.size() < values.size())
            throw EVxException(
                QStringLiteral("Report file \"") + ReportFile() + QStringLiteral("\", line ") + QString::number(Template().ParametersLine) +
                    QStringLiteral(": an invoice report takes seven parameters (") + InvoiceReportParameters().join(QStringLiteral(", ")) +
                    QStringLiteral("); this one declares ") + QString::number(params.size()),
                QStringLiteral("TCRInvoice.Print"));
        for (qsizetype i = 0; i < values.size(); ++i)
            params[i].value = values[i];
        result = TCRReport::Print();
    }
    return result;
}
