#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class TPrintInvoice;
class TLineitemItem;

// A report file: a text template of our own that prints an invoice on a printer. Sections
// in square brackets; in each band one command a line; fields in braces: "{?NAME}" a
// parameter, "{TABLE.FIELD}" a value of the invoice or, in the detail band, of its line.
// The README's printing section describes the format.

// One command of a band.
struct TReportCommand {
    enum Kind { Font, Text, Centre, Right, Pair, Wrap, Rule, Feed, Picture };
    Kind kind = Text;
    int line = 0;         // in the file
    QString text, right;  // templates; right only for Pair
    QString fontName;
    double fontSize = 10;
    int fontStyle = 0;  // TFontStyle bits
    int count = 1;      // Feed
    QString condition;  // "if {FIELD}": only when that field is not empty
};

struct TReportParameter {
    QString name;
    QVariant value;
};

class TReportTemplate {
public:
    // Reads and checks a report file; any fault throws an EVxException naming the file and,
    // for what is wrong in it, the line.
    static TReportTemplate Load(const QString &path);
    static TReportTemplate Parse(const QString &text, const QString &file);

    QString File;
    QList<TReportParameter> Parameters;  // in position order
    int ParametersLine = 0;              // where they are declared, 0 when by default
    QList<TReportCommand> Header, Detail, Footer;
};

// The parameters of an invoice report, in position order, when a file declares none.
QStringList InvoiceReportParameters();

// The value of a field for the invoice and, in the detail band, one of its lines; a field
// that is not known gives nothing.
std::optional<QString> ReportFieldValue(const QString &field, const TPrintInvoice &doc, const TLineitemItem *line);
// Every field name known, for the README and the error texts.
QStringList ReportFieldNames();

// What the fields of a line came to, over one or more texts.
struct TFieldUse {
    bool named = false;    // the texts name fields
    bool allEmpty = true;  // and every one of them was empty
    bool LeftOut() const { return named && allEmpty; }
};
// The text with each field replaced by value(name, isParameter); a field that comes to
// nothing takes the blank after it along, so that no gap is left.
QString ExpandFields(const QString &text, const std::function<QString(const QString &name, bool parameter)> &value,
                     TFieldUse *use = nullptr);

// The lines of an invoice a selection formula chooses ("{INVOICES.INVOICENUM}={?INVOICENUM}
// AND {PricesLinkPrinters.fkPrintersID}={?PRINTERID}"): a statement over LineItem giving
// each chosen LineitemID in line order, with every value bound as :S0, :S1 ...
struct TLineSelection {
    QString sql;
    QList<QVariant> values;
    int invoiceNum = 0;
};
// Throws an EVxException for a formula it cannot read or that does not choose an invoice.
TLineSelection SelectLines(const QString &formula, const std::function<std::optional<QVariant>(const QString &parameter)> &parameter);
