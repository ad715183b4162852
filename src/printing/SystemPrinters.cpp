/*
 * Gives the printing code its list of driver printers and a job to draw into for each one.
 * SystemPrinters() returns the set given to SetSystemPrinters, or else the printers Qt reports;
 * Open on that set yields a TPrinterJob whose QPrinter is drawn on and whose Submit hands the
 * pages over. With libcups the pages go to a temporary PDF that cupsPrintFile prints at Submit;
 * without it Qt prints straight through the native driver. TPdfPrinters offers named printers of
 * made-up paper that each write a numbered PDF into a folder, first as a .part file that Submit
 * renames.
 */
#include "SystemPrinters.h"

#include "base/clsEVxException.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>

#ifdef TRELVO_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {

// Where-raised name given with every Submit failure.
const QString RaisedIn = QStringLiteral("TPrinterJob.Submit");

QString GoneText()
{
    return QStringLiteral("The printer is no longer installed");
}

// Printer dots unless the printer says otherwise: the receipt printers' resolution, to
// which the pixel settings of the drawn slip ("PFRNT WDTH") were made.
constexpr int DefaultResolution = 203;

// The lowest resolution offered is used: a printer listing 203 and 300 dpi draws at 203, and one
// listing none gets DefaultResolution.
int ResolutionOf(const QPrinterInfo &info)
{
    const QList<int> offered = info.supportedResolutions();
    return offered.isEmpty() ? DefaultResolution : *std::min_element(offered.begin(), offered.end());
}

// The printer's own paper, with the margins at what it cannot reach.
QPageLayout PaperOf(const QPrinterInfo &info)
{
    // A QPrinter on the real printer is built only to read its page layout, starting from the
    // paper the printer reports as its default when that is valid.
    QPrinter device(info, QPrinter::HighResolution);
    if (info.defaultPageSize().isValid())
        device.setPageSize(info.defaultPageSize());
    QPageLayout layout = device.pageLayout();
    layout.setUnits(QPageLayout::Point);
    // Margins shrink to the minimum the driver reports, so the drawing uses all the paper the
    // printer can reach.
    layout.setMargins(layout.minimumMargins());
    return layout;
}

void SetUpPdf(QPrinter &printer, const QString &file, const QString &title, const QPageLayout &layout, int resolution)
{
    // Output goes to a PDF file at the given path rather than to a device.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(title);
    printer.setCreator(QStringLiteral("Trelvo"));
    printer.setResolution(resolution);
    // Without full-page mode the painter's origin is the top-left of the area inside the margins.
    printer.setFullPage(false);
    QPageLayout own = layout;
    // The margins are made the minimum margins too, so the layout keeps them as the edge that
    // cannot be reached, as on the printer whose paper it copies.
    own.setMinimumMargins(layout.margins());
    printer.setPageLayout(own);
}

QString TemporaryPdf()
{
    // The XXXXXX part is replaced by a unique string when the file is opened.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("trelvo-print-XXXXXX.pdf")));
    // The file outlives this QTemporaryFile, so only its name is kept; the job that uses it
    // removes it.
    file.setAutoRemove(false);
    if (!file.open())
        throw EVxException(QStringLiteral("No temporary file for the print job: ") + file.errorString(), QStringLiteral("TPrinterJob"));
    return file.fileName();
}

#ifdef TRELVO_HAVE_CUPS

// A job on a CUPS destination: drawn into a PDF file of the destination's paper, then
// handed to CUPS as one job, whose refusal is an error (Qt's own printing drops it).
class TCupsJob final : public TPrinterJob {
public:
    TCupsJob(const QPrinterInfo &info, const QString &title)
        : m_name(info.printerName()), m_title(title), m_file(TemporaryPdf()), m_printer(QPrinter::HighResolution)
    {
        const QPageLayout layout = PaperOf(info);
        // The paper's key is sent to CUPS as the media option, so the printer picks the same paper
        // the PDF was drawn on.
        m_media = layout.pageSize().key().toUtf8();
        SetUpPdf(m_printer, m_file, title, layout, ResolutionOf(info));
    }
    // The PDF is removed whether or not it was submitted.
    ~TCupsJob() override { QFile::remove(m_file); }

    QPrinter &Printer() override { return m_printer; }

    void Submit() override
    {
        cups_option_t *options = nullptr;
        // cupsAddOption returns the new count of options; the list is freed right after the print
        // call, whatever its result.
        int count = cupsAddOption("media", m_media.constData(), 0, &options);
        const int job =
            cupsPrintFile(m_name.toUtf8().constData(), m_file.toUtf8().constData(), m_title.toUtf8().constData(), count, options);
        cupsFreeOptions(count, options);
        // cupsPrintFile gives the new job's id, or 0 when CUPS refuses the job.
        if (job <= 0) {
            // CUPS says "No such file or directory" of a printer removed in the meantime.
            const QString reason = QPrinterInfo::printerInfo(m_name).isNull() ? GoneText() : QString::fromUtf8(cupsLastErrorString());
            // The message is the failed-print text, a carriage return, then the reason, the layout
            // of every job error in this file.
            throw EVxException(PrintFailedText(m_name) + u'\r' + reason, RaisedIn);
        }
    }

private:
    QString m_name, m_title, m_file;
    QByteArray m_media;
    QPrinter m_printer;
};

#else

// Without libcups the platform's own printing: the job goes when the drawing ends.
class TNativeJob final : public TPrinterJob {
public:
    // The QPrinter targets the installed printer itself, so pages go to the driver as Qt draws
    // them.
    TNativeJob(const QPrinterInfo &info, const QString &title) : m_printer(info, QPrinter::HighResolution)
    {
        m_printer.setDocName(title);
        m_printer.setResolution(ResolutionOf(info));
        m_printer.setPageLayout(PaperOf(info));
    }
    QPrinter &Printer() override { return m_printer; }
    // Nothing is left to hand over: the job was already sent when the drawing ended.
    void Submit() override {}

private:
    QPrinter m_printer;
};

#endif

class TInstalledPrinters final : public TSystemPrinters {
public:
    QStringList Names() const override { return QPrinterInfo::availablePrinterNames(); }

    std::unique_ptr<TPrinterJob> Open(const QString &name, const QString &title) override
    {
        // Find maps the name to the installed spelling; an empty result gives a null printer info
        // and so the not-installed error.
        const QPrinterInfo info = QPrinterInfo::printerInfo(Find(name));
        if (info.isNull())
            throw EVxException(PrintFailedText(name) + QStringLiteral("\rThe printer is not installed"), QStringLiteral("TPrinterJob"));
#ifdef TRELVO_HAVE_CUPS
        return std::make_unique<TCupsJob>(info, title);
#else
        return std::make_unique<TNativeJob>(info, title);
#endif
    }
};

// Printers set by SetSystemPrinters; not owned here, and null means the system's own.
TSystemPrinters *Installed = nullptr;

}  // namespace

QString PrintFailedText(const QString &printer)
{
    return QStringLiteral("An error occurred while printing on [") + printer + u']';
}

QString TSystemPrinters::Find(const QString &name) const
{
    // Surrounding blanks are ignored, and a blank name finds nothing without asking Names.
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        return {};
    // The first installed name equal to the wanted one apart from case wins and is returned as
    // installed: "till 1 " finds "Till 1".
    for (const QString &installed : Names())
        if (installed.compare(wanted, Qt::CaseInsensitive) == 0)
            return installed;
    return {};
}

TSystemPrinters &SystemPrinters()
{
    // The system set is built on first use and lives to the end of the program.
    static TInstalledPrinters system;
    return Installed ? *Installed : system;
}

void SetSystemPrinters(TSystemPrinters *printers)
{
    Installed = printers;
}

// ---- made-up paper

TPaper TPaper::Roll80()
{
    // Points per millimetre, about 2.835, since the margins are in points: 4 mm is about 11.3
    // points.
    const double mm = 72.0 / 25.4;
    // Four millimetres off each side of 80 leaves the 72 mm printable width; top and bottom have
    // no gutter.
    return {QPageSize(QSizeF(80, 297), QPageSize::Millimeter, QStringLiteral("80 mm roll")), QMarginsF(4 * mm, 0, 4 * mm, 0), 203};
}

TPaper TPaper::Label62()
{
    const double mm = 72.0 / 25.4;
    return {QPageSize(QSizeF(62, 100), QPageSize::Millimeter, QStringLiteral("62 mm label")),
            QMarginsF(1.5 * mm, 1.5 * mm, 1.5 * mm, 1.5 * mm), 300};
}

TPaper TPaper::TwinLabels()
{
    const double mm = 72.0 / 25.4;
    return {QPageSize(QSizeF(104, 50), QPageSize::Millimeter, QStringLiteral("two labels across")),
            QMarginsF(2 * mm, 1.5 * mm, 2 * mm, 1.5 * mm), 203};
}

TPaper TPaper::A4()
{
    // Twelve points on each side is a sixth of an inch.
    return {QPageSize(QPageSize::A4), QMarginsF(12, 12, 12, 12), 300};
}

// ---- PDF printers

class TPdfPrinters::TJob final : public TPrinterJob {
public:
    TJob(TPdfPrinters &owner, const QString &name, const QString &title, const TPaper &paper, QString file)
        : m_owner(owner), m_name(name), m_file(std::move(file)), m_printer(QPrinter::HighResolution)
    {
        // Pages are drawn into a .part file beside the final name, so a job never submitted leaves
        // no finished-looking PDF.
        SetUpPdf(m_printer, m_file + QStringLiteral(".part"), title, QPageLayout(paper.size, QPageLayout::Portrait, paper.gutters),
                 paper.resolution);
    }
    // After a successful Submit the .part file has already been renamed, so this only clears the
    // output of a job dropped or failed.
    ~TJob() override { QFile::remove(m_file + QStringLiteral(".part")); }

    QPrinter &Printer() override { return m_printer; }

    void Submit() override
    {
        // A printer removed from the owner since Open makes the job fail like a printer
        // uninstalled in the meantime.
        if (m_owner.Find(m_name).isEmpty())
            throw EVxException(PrintFailedText(m_name) + u'\r' + GoneText(), RaisedIn);
        // An earlier file of the same name is removed first, since QFile::rename does not
        // overwrite.
        QFile::remove(m_file);
        if (!QFile::rename(m_file + QStringLiteral(".part"), m_file))
            throw EVxException(PrintFailedText(m_name) + QStringLiteral("\rThe file could not be written: ") + m_file, RaisedIn);
        // Only files that reached their final name are listed in Files.
        m_owner.m_files.append(m_file);
    }

private:
    TPdfPrinters &m_owner;
    QString m_name, m_file;
    QPrinter m_printer;
};

TPdfPrinters::TPdfPrinters(QString folder) : m_folder(std::move(folder))
{
    // The folder and any missing parents are created; a failure here shows only when a job's file
    // cannot be written.
    QDir().mkpath(m_folder);
}

void TPdfPrinters::Add(const QString &name, const TPaper &paper)
{
    // A paper added under a name already present replaces the old one.
    m_papers.insert(name, paper);
}

void TPdfPrinters::Remove(const QString &name)
{
    // Find makes removal ignore case; an unknown name removes nothing.
    m_papers.remove(Find(name));
}

QStringList TPdfPrinters::Names() const
{
    return m_papers.keys();
}

std::unique_ptr<TPrinterJob> TPdfPrinters::Open(const QString &name, const QString &title)
{
    const QString installed = Find(name);
    if (installed.isEmpty())
        throw EVxException(PrintFailedText(name) + QStringLiteral("\rThe printer is not installed"), QStringLiteral("TPrinterJob"));
    QString safe = installed;
    // Each character outside letters, digits, underscore, dot and dash becomes an underscore, so
    // "Front Desk" becomes Front_Desk.
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    // The job counter is shared by all printers of the set and starts at 1: the first job on
    // "Front Desk" is Front_Desk-1.pdf, and the next job on any printer gets 2.
    const QString file = QDir(m_folder).filePath(QStringLiteral("%1-%2.pdf").arg(safe).arg(++m_jobs));
    return std::make_unique<TJob>(*this, installed, title, m_papers.value(installed), file);
}
