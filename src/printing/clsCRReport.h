#pragma once

#include "ReportTemplate.h"
#include "SlipPictures.h"
#include "records/clsOrvikPrinters.h"

class TSystemPrinters;

// The report engine: a report file (ReportTemplate.h) printed on a system printer. The
// report name is a file name as the settings editor stores it; a name that is not found as
// it stands is looked up by its file name in the report folders (ReportFiles.h).
class TCRReport {
public:
    explicit TCRReport(TSystemPrinters *printers = nullptr, QStringList imageFolders = ImageFolders());
    virtual ~TCRReport() = default;
    TCRReport(const TCRReport &) = delete;
    TCRReport &operator=(const TCRReport &) = delete;

    // Finds and reads the report file; throws naming the file (and the line at fault).
    void SetReportName(const QString &name);
    const QString &ReportName() const { return m_reportName; }
    const QString &ReportFile() const { return m_template.File; }
    // The report's parameter fields in position order; their values are set by position.
    QList<TReportParameter> &ParamFields() { return m_template.Parameters; }

    QString SelectionFormula;
    QString PrinterName;
    int Copies = 1;

    // Prints the lines the selection formula chooses, Copies times in one job; false when no
    // report is named. Throws for a printer that is not installed, an invoice that is not
    // found and the printer's errors, having printed nothing.
    virtual bool Print();
    virtual void SetDefaults();

protected:
    TSystemPrinters &Printers() const;
    const TReportTemplate &Template() const { return m_template; }

private:
    TSystemPrinters *m_printers;
    QStringList m_imageFolders;
    QString m_reportName;
    TReportTemplate m_template;
};

// The invoice on the report of each link that names one: the invoice's lines on an invoice
// printer, the lines set to print on that printer on any other.
class TCRInvoice : public TCRReport {
public:
    using TCRReport::TCRReport;

    int InvoiceNumber() const { return m_invoiceNumber; }
    void SetInvoiceNumber(int value);  // only numbers above 0 are taken
    TOrvikPrintersItemList Links;      // not owned

    // The result of the last link printed.
    bool Print() override;
    void SetDefaults() override;

private:
    int m_invoiceNumber = -1;
};

// The report file a link names: as stored when it exists, else the file of that name in
// the report folders; empty when there is none.
QString FindReportFile(const QString &reportFileName, const QStringList &folders);
