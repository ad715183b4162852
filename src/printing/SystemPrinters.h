#pragma once

#include <QMap>
#include <QMarginsF>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

// One job on a system printer: draw on Printer() (TPrintObject's Start to Finish), then
// Submit hands the pages over. A job dropped without Submit prints nothing.
class TPrinterJob {
public:
    virtual ~TPrinterJob() = default;
    virtual QPrinter &Printer() = 0;
    // Throws an EVxException naming the printer when it does not take the job.
    virtual void Submit() = 0;
};

// The printers of this computer that print through a driver: the CUPS destinations (the
// Windows printers of the till programs).
class TSystemPrinters {
public:
    virtual ~TSystemPrinters() = default;
    virtual QStringList Names() const = 0;
    // The installed printer of that name, ignoring case as the printer systems do; empty
    // when there is none.
    QString Find(const QString &name) const;
    // A job on the installed printer, on its own paper at its own resolution; throws an
    // EVxException when the printer cannot be set up.
    virtual std::unique_ptr<TPrinterJob> Open(const QString &name, const QString &title) = 0;
};

TSystemPrinters &SystemPrinters();
// Printers to use in place of the system's own, for the life of the object given
// (nullptr: the system's again).
void SetSystemPrinters(TSystemPrinters *printers);

// The paper of a printer made up for previews and tests.
struct TPaper {
    QPageSize size;
    QMarginsF gutters;  // points: what the printer cannot reach on each side
    int resolution = 203;

    static TPaper Roll80();      // an 80 mm receipt roll at 203 dpi, 72 mm printable, 297 mm pages
    static TPaper Label62();     // a 62 mm by 100 mm label at 300 dpi
    static TPaper TwinLabels();  // two 50 mm labels across a 104 mm roll at 203 dpi
    static TPaper A4();          // an office printer at 300 dpi with 1/6 inch gutters
};

// Printers that write each job as a PDF file into a folder ("<printer>-<n>.pdf"): the
// slips, labels and reports of a shop without its printers.
class TPdfPrinters : public TSystemPrinters {
public:
    explicit TPdfPrinters(QString folder);
    void Add(const QString &name, const TPaper &paper);
    void Remove(const QString &name);
    QStringList Names() const override;
    std::unique_ptr<TPrinterJob> Open(const QString &name, const QString &title) override;
    // The files written, in order.
    const QStringList &Files() const { return m_files; }

private:
    class TJob;
    QString m_folder;
    QMap<QString, TPaper> m_papers;
    QStringList m_files;
    int m_jobs = 0;
};

// The message of a job the printer did not take.
QString PrintFailedText(const QString &printer);
