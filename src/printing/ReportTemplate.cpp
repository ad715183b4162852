/*
 * Reads a line-based report template into header, detail and footer bands of commands, checks
 * every field and parameter they name, and expands fields when printing. TParser walks the text
 * line by line, switching bands at each [section] and turning each line into a command. Only after
 * the whole text is read does it check field references, so every parameter is known by then.
 * Field names resolve through one static table to getters on the invoice or on one of its lines.
 * SelectLines turns a small selection formula into SQL over LineItem, with numbered placeholders
 * and their bound values.
 */
#include "ReportTemplate.h"

#include "SlipText.h"
#include "base/clsEVxException.h"
#include "clsPrintInvoice.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// These are the place names reported with load faults and with selection-formula faults.
const QString LoadedIn = QStringLiteral("TCRReport.Load");
const QString SelectedIn = QStringLiteral("TCRReport.Print");

using TValue = std::function<QString(const TPrintInvoice &, const TLineitemItem *)>;

// The fields a report names: the invoice's (as its slip shows them) and its lines'.
struct TFieldBinding {
    const char *name;
    bool line;  // only in the detail band
    TValue value;
};

// The category is compared without surrounding blanks and in any case. "extra" gives "+", "none"
// gives "-", and any other category gives nothing.
QString OptionMark(const TLineitemItem &line)
{
    const QString category = line.CategoryDescription.trimmed().toUpper();
    return category == QLatin1String("EXTRA") ? QStringLiteral("+") : category == QLatin1String("NONE") ? QStringLiteral("-") : QString();
}

const QList<TFieldBinding> &Bindings()
{
    using D = const TPrintInvoice &;
    using L = const TLineitemItem *;
    // The table is built once, on first use, and its order is the order ReportFieldNames lists.
    // The line bindings dereference their line pointer, so they may only be called with a line,
    // which ReportFieldValue ensures. INVOICES.DISCOUNT is empty unless the discount is above a
    // zero Currency, so "if {INVOICES.DISCOUNT}" skips its command when there is no discount.
    static const QList<TFieldBinding> bindings = {
        {"INVOICES.INVOICENUM", false, [](D d, L) { return d.InvoiceNumber(); }},
        {"INVOICES.ORDERNUM", false, [](D d, L) { return d.OrderNumber(); }},
        {"INVOICES.TRANSTYPE", false, [](D d, L) { return d.TransTypeName(); }},
        {"INVOICES.TABLENUM", false, [](D d, L) { return d.TableNumber(); }},
        {"INVOICES.DATE", false, [](D d, L) { return d.DateText(); }},
        {"INVOICES.TIME", false, [](D d, L) { return d.TimeText(); }},
        {"INVOICES.DUETIME", false, [](D d, L) { return d.DueTimeText(); }},
        {"INVOICES.CASHIER", false, [](D d, L) { return d.CashierName(); }},
        {"INVOICES.WAITER", false, [](D d, L) { return d.WaiterName(); }},
        {"INVOICES.OFFCODE", false, [](D d, L) { return d.OffCode(); }},
        {"INVOICES.NOTE", false, [](D d, L) { return d.InvoiceNote(); }},
        {"INVOICES.DELIVERYMESSAGE", false, [](D d, L) { return d.DeliveryMessage(); }},
        {"INVOICES.DELIVCHG", false, [](D d, L) { return d.DeliveryChargeText(); }},
        {"INVOICES.VAT", false, [](D d, L) { return d.VatText(); }},
        {"INVOICES.SUBTOTAL", false, [](D d, L) { return d.SubtotalText(); }},
        {"INVOICES.DISCOUNT", false,
         [](D d, L) { return d.DiscountAmount() > Currency() ? SlipText::Money(d.DiscountAmount()) : QString(); }},
        {"INVOICES.DISCOUNTDESCRIPTION", false, [](D d, L) { return d.DiscountDescription(); }},
        {"INVOICES.TOTAL", false, [](D d, L) { return d.TotalText(); }},
        {"INVOICES.TENDERED", false, [](D d, L) { return d.TenderedText(); }},
        {"INVOICES.CHANGE", false, [](D d, L) { return d.ChangeText(); }},
        {"CUSTOMER.NAME", false, [](D d, L) { return d.CustomerName(); }},
        {"CUSTOMER.FLAT", false, [](D d, L) { return d.CustomerFlat(); }},
        {"CUSTOMER.ADDRESS2", false, [](D d, L) { return d.CustomerAddress2(); }},
        {"CUSTOMER.STREET", false, [](D d, L) { return d.CustomerStreet(); }},
        {"CUSTOMER.SUBURB", false, [](D d, L) { return d.CustomerSuburb(); }},
        {"CUSTOMER.TELEPHONE", false, [](D d, L) { return d.CustomerTelephone(); }},
        {"CUSTOMER.CELL", false, [](D d, L) { return d.CustomerCell(); }},
        {"CUSTOMER.GRIDREF", false, [](D d, L) { return d.MapReference(); }},
        {"CUSTOMER.DESCRIPTN", false, [](D d, L) { return d.CustomerDescription(); }},
        {"LINEITEM.QUANTITY", true, [](D, L l) { return SlipText::Quantity(l->Quantity()); }},
        {"LINEITEM.SIZE", true, [](D, L l) { return SlipText::Field(l->Size); }},
        {"LINEITEM.ITEMDESC", true, [](D, L l) { return SlipText::Field(l->ItemDesc); }},
        {"LINEITEM.CATEGORY", true, [](D, L l) { return l->CategoryDescription; }},
        {"LINEITEM.OPTION", true, [](D, L l) { return OptionMark(*l); }},
        {"LINEITEM.PRICE", true, [](D, L l) { return SlipText::Money(l->Price()); }},
        {"LINEITEM.LINETOTAL", true, [](D, L l) { return SlipText::Money(l->LineTotal()); }},
        {"LINEITEM.STATUS", true, [](D, L l) { return SlipText::Field(l->Status); }},
    };
    return bindings;
}

// This is a linear search that ignores case, so {invoices.total} finds INVOICES.TOTAL. An unknown
// name gives null.
const TFieldBinding *BindingOf(const QString &field)
{
    for (const TFieldBinding &b : Bindings())
        if (field.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// Walks the text: literal pieces and fields in order. The fault of a brace that is not
// closed or a field without a name, or nothing.
std::optional<QString> ScanFields(const QString &text, const std::function<void(const QString &)> &literal,
                                  const std::function<void(const QString &, bool)> &field)
{
    qsizetype at = 0;
    while (at < text.size()) {
        // Only the next "{" is sought. The text before it, possibly empty, goes out as a literal
        // first.
        const qsizetype open = text.indexOf(u'{', at);
        if (open < 0) {
            literal(text.mid(at));
            break;
        }
        literal(text.mid(at, open - at));
        // The name ends at the first "}" after the opening brace, so braces do not nest: in
        // "{a{b}" the name is "a{b".
        const qsizetype close = text.indexOf(u'}', open);
        if (close < 0)
            return QStringLiteral("a \"{\" without its \"}\"");
        QString name = text.mid(open + 1, close - open - 1).trimmed();
        // A leading "?" marks a report parameter, and blanks are allowed around it, so "{ ?
        // BUSNAME }" names the parameter BUSNAME.
        const bool parameter = name.startsWith(u'?');
        if (parameter)
            name = name.mid(1).trimmed();
        if (name.isEmpty())
            return QStringLiteral("a field without a name: \"") + text.mid(open, close - open + 1) + u'"';
        field(name, parameter);
        at = close + 1;
    }
    // Empty text calls neither callback. When a fault is returned, the callbacks have already run
    // for the parts before it.
    return std::nullopt;
}

// Holds the state of one parse: the template built so far, the 1-based line being read (for
// messages), the current section and band, and the sections already opened.
class TParser {
public:
    TParser(const QString &file) : m_file(file) {}

    TReportTemplate Parse(const QString &text)
    {
        m_t.File = m_file;
        // Splitting on "\n" alone leaves a "\r" at the end of Windows lines, and trimmed() then
        // removes it.
        const QStringList lines = text.split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            m_line = static_cast<int>(i) + 1;
            const QString line = lines[i].trimmed();
            // Blank lines and "#" comment lines are skipped in every section.
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            // The routing is by section first. In [parameters] each line is a name, in a band it
            // is a command, and a line before any section fails.
            if (line.startsWith(u'['))
                Section(line);
            else if (m_section == Parameters)
                Parameter(line);
            else if (m_band)
                m_band->append(Command(line));
            else
                Fail(QStringLiteral("a line before the first section ([header], [detail] or [footer])"));
        }
        m_line = 1;
        if (m_t.Header.isEmpty() && m_t.Detail.isEmpty() && m_t.Footer.isEmpty())
            Fail(QStringLiteral("the report prints nothing: it has no [header], [detail] or [footer] commands"));
        // A template without a [parameters] section gets the invoice report's standard parameters.
        // One with an empty [parameters] section declares none, because ParametersLine is then at
        // least 1.
        if (m_t.ParametersLine == 0)
            for (const QString &name : InvoiceReportParameters())
                m_t.Parameters.append({name, {}});
        // Checking waits until parsing is done, so a parameter declared below a band that uses it
        // is still known. The detail flag allows line fields only in [detail].
        CheckFields(m_t.Header, false);
        CheckFields(m_t.Detail, true);
        CheckFields(m_t.Footer, false);
        return m_t;
    }

private:
    enum TSection { None, Parameters, Header, Detail, Footer };

    // Fail always throws, and the code after each call relies on that: for example, a null binding
    // never reaches binding->line.
    [[noreturn]] void Fail(const QString &problem, int line = 0) const
    {
        throw EVxException(QStringLiteral("Report file \"") + m_file + QStringLiteral("\", line ") + QString::number(line ? line : m_line) +
                               QStringLiteral(": ") + problem,
                           LoadedIn);
    }

    void Section(const QString &line)
    {
        // Blanks inside the brackets and any case are accepted, so "[ Detail ]" opens the detail
        // band. "[detail] x" does not match and is reported as an unknown section.
        static const QRegularExpression form(QStringLiteral("^\\[\\s*(\\w+)\\s*\\]$"));
        const QRegularExpressionMatch m = form.match(line);
        const QString name = m.hasMatch() ? m.captured(1).toLower() : QString();
        const std::pair<const char *, TSection> sections[] = {
            {"parameters", Parameters}, {"header", Header}, {"detail", Detail}, {"footer", Footer}};
        TSection found = None;
        for (const auto &[text, section] : sections)
            if (name == QLatin1String(text))
                found = section;
        if (found == None)
            Fail(QStringLiteral("unknown section \"") + line +
                 QStringLiteral("\" (the sections are [parameters], [header], [detail] and [footer])"));
        // Each section may be opened only once. Reopening it would point m_band at the same list
        // again.
        if (m_seen.contains(found))
            Fail(QStringLiteral("the section ") + line + QStringLiteral(" is given twice"));
        m_seen.insert(found);
        m_section = found;
        // m_band stays null in [parameters]. Parse sends those lines to Parameter by m_section
        // before it looks at the band.
        m_band = found == Header ? &m_t.Header : found == Detail ? &m_t.Detail : found == Footer ? &m_t.Footer : nullptr;
        // A non-zero ParametersLine tells Parse that the template declared its own parameters.
        if (found == Parameters)
            m_t.ParametersLine = m_line;
    }

    void Parameter(const QString &line)
    {
        // A parameter is one identifier alone on its line. It is stored in upper case and
        // duplicates are found ignoring case, so "busname" after "BUSNAME" fails.
        static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!name.match(line).hasMatch())
            Fail(QStringLiteral("\"") + line + QStringLiteral("\" is not a parameter name (letters, digits and \"_\")"));
        for (const TReportParameter &p : m_t.Parameters)
            if (p.name.compare(line, Qt::CaseInsensitive) == 0)
                Fail(QStringLiteral("the parameter ") + line + QStringLiteral(" is declared twice"));
        m_t.Parameters.append({line.toUpper(), {}});
    }

    TReportCommand Command(const QString &given)
    {
        // "if {FIELD} command": the command only when the field is not empty.
        static const QRegularExpression condition(QStringLiteral("^if\\s+(\\{[^}]*\\})\\s*(.*)$"),
                                                  QRegularExpression::CaseInsensitiveOption);
        // A line starting with "if " must match the whole condition form, or it fails. Any other
        // line is an ordinary command.
        const QRegularExpressionMatch m = condition.match(given);
        if (given.startsWith(QLatin1String("if "), Qt::CaseInsensitive) && !m.hasMatch())
            Fail(QStringLiteral("\"if\" needs a field in braces and a command after it, as in \"if {INVOICES.DISCOUNT} text ...\""));
        const QString line = m.hasMatch() ? m.captured(2) : given;
        // The condition pattern lets the command part be empty, as in "if {X}", so that case is
        // refused here.
        if (m.hasMatch() && line.isEmpty())
            Fail(QStringLiteral("\"if\" needs a command after its field"));
        // The command word runs up to the first blank and is matched in any case; the trimmed rest
        // is the argument. For example, "Text  Total {INVOICES.TOTAL}" gives the word "text" and
        // the argument "Total {INVOICES.TOTAL}".
        const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString word = (blank < 0 ? line : line.left(blank)).toLower();
        const QString argument = blank < 0 ? QString() : line.mid(blank).trimmed();
        TReportCommand c;
        c.line = m_line;
        // Every kind keeps its argument as text. For font and picture, CheckFields does not scan
        // that text for fields.
        c.text = argument;
        c.condition = m.hasMatch() ? m.captured(1) : QString();
        // "centre" and "center" both give Centre.
        const std::pair<const char *, TReportCommand::Kind> kinds[] = {
            {"font", TReportCommand::Font},      {"text", TReportCommand::Text},   {"centre", TReportCommand::Centre},
            {"center", TReportCommand::Centre},  {"right", TReportCommand::Right}, {"pair", TReportCommand::Pair},
            {"wrap", TReportCommand::Wrap},      {"rule", TReportCommand::Rule},   {"feed", TReportCommand::Feed},
            {"picture", TReportCommand::Picture}};
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto &k) { return word == QLatin1String(k.first); });
        if (kind == std::end(kinds))
            Fail(QStringLiteral("unknown command \"") + word +
                 QStringLiteral("\" (the commands are font, text, centre, right, pair, wrap, rule, feed and picture)"));
        c.kind = kind->second;
        switch (c.kind) {
        case TReportCommand::Font: ParseFont(c, argument); break;
        case TReportCommand::Pair: {
            // A pair splits at the first "|" outside braces. "Total | {INVOICES.TOTAL}" gives the
            // left text "Total" and the right text "{INVOICES.TOTAL}".
            const qsizetype bar = BarOutsideFields(argument);
            if (bar < 0)
                Fail(QStringLiteral("\"pair\" needs its two texts apart with \"|\""));
            c.text = argument.left(bar).trimmed();
            c.right = argument.mid(bar + 1).trimmed();
            break;
        }
        case TReportCommand::Rule:
            if (!argument.isEmpty())
                Fail(QStringLiteral("\"rule\" takes nothing after it"));
            break;
        case TReportCommand::Feed: {
            bool ok = true;
            // With no argument, feed moves one line. toInt refuses decimals and words, so "feed
            // 2.5" fails like "feed 0" or "feed 101".
            c.count = argument.isEmpty() ? 1 : argument.toInt(&ok);
            if (!ok || c.count < 1 || c.count > 100)
                Fail(QStringLiteral("\"feed\" takes a number of lines from 1 to 100, not \"") + argument + u'"');
            break;
        }
        case TReportCommand::Picture:
            if (argument.isEmpty())
                Fail(QStringLiteral("\"picture\" needs the name of a picture in the images folder"));
            break;
        default: break;
        }
        return c;
    }

    // Style words are taken off the end, in any order and case, and their bits are OR-ed together,
    // so a repeated style does no harm. The last word left is the size and the rest is the family.
    // For example, "Arial Narrow 10 bold italic" gives style 3, size 10 and family "Arial Narrow".
    // A family in quotes, as in "\"Courier New\" 9", loses its quotes.
    void ParseFont(TReportCommand &c, const QString &argument)
    {
        QStringList words = argument.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const std::pair<const char *, int> styles[] = {{"bold", 1}, {"italic", 2}, {"underline", 4}};
        while (!words.isEmpty()) {
            const auto style = std::find_if(std::begin(styles), std::end(styles), [&](const auto &s) {
                return words.last().compare(QLatin1String(s.first), Qt::CaseInsensitive) == 0;
            });
            if (style == std::end(styles))
                break;
            c.fontStyle |= style->second;
            words.removeLast();
        }
        // After the styles are removed, at least one family word and a size must remain.
        if (words.size() < 2)
            Fail(QStringLiteral("\"font\" needs a family and a size, as in \"font Arial Narrow 10 bold\""));
        bool ok = false;
        c.fontSize = words.takeLast().toDouble(&ok);
        if (!ok || c.fontSize < 4 || c.fontSize > 72)
            Fail(QStringLiteral("the font size must be a number from 4 to 72"));
        c.fontName = words.join(u' ');
        if (c.fontName.size() >= 2 && c.fontName.startsWith(u'"') && c.fontName.endsWith(u'"'))
            c.fontName = c.fontName.mid(1, c.fontName.size() - 2);
    }

    // The "|" of a pair, outside braces.
    static qsizetype BarOutsideFields(const QString &text)
    {
        // depth counts open braces. A "}" with no open brace is ignored instead of making depth
        // negative, and -1 means there is no bar outside braces.
        int depth = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'{')
                ++depth;
            else if (text[i] == u'}' && depth > 0)
                --depth;
            else if (text[i] == u'|' && depth == 0)
                return i;
        }
        return -1;
    }

    void CheckFields(const QList<TReportCommand> &band, bool detail) const
    {
        for (const TReportCommand &c : band) {
            // The text of font and picture commands is swapped for an empty string, which scans to
            // nothing. Their right text and condition are still checked.
            const bool plain = c.kind == TReportCommand::Font || c.kind == TReportCommand::Picture;
            for (const QString &text : {plain ? QString() : c.text, c.right, c.condition}) {
                const std::optional<QString> fault = ScanFields(
                    text, [](const QString &) {},
                    [&](const QString &name, bool parameter) {
                        // A parameter counts as declared if it was given in [parameters] or is one
                        // of the default parameters, compared ignoring case.
                        if (parameter) {
                            const bool declared = std::any_of(m_t.Parameters.begin(), m_t.Parameters.end(), [&](const TReportParameter &p) {
                                return p.name.compare(name, Qt::CaseInsensitive) == 0;
                            });
                            if (!declared)
                                Fail(QStringLiteral("unknown parameter {?") + name + QStringLiteral("} (declared: ") +
                                         ParameterNames().join(QStringLiteral(", ")) + u')',
                                     c.line);
                            return;
                        }
                        const TFieldBinding *binding = BindingOf(name);
                        if (!binding)
                            Fail(QStringLiteral("unknown field {") + name + QStringLiteral("}"), c.line);
                        // A line field outside [detail] has no line to bind to: ReportFieldValue
                        // gives nothing for it without one.
                        if (binding->line && !detail)
                            Fail(QStringLiteral("{") + name + QStringLiteral("} is a field of a line: it belongs in the [detail] band"),
                                 c.line);
                    });
                // Scan faults, such as an unclosed brace, are reported at the command's own line.
                if (fault)
                    Fail(*fault, c.line);
            }
        }
    }

    QStringList ParameterNames() const
    {
        QStringList names;
        for (const TReportParameter &p : m_t.Parameters)
            names << p.name;
        return names;
    }

    QString m_file;
    TReportTemplate m_t;
    int m_line = 0;
    TSection m_section = None;
    QList<TReportCommand> *m_band = nullptr;
    QSet<int> m_seen;
};

// ---- the selection formula

struct TSelectable {
    const char *field;
    const char *condition;  // %1 the bound value
};

// These are the only fields a selection formula may name, each with the SQL condition it adds. %1
// becomes a numbered placeholder and never the value itself. The printer condition keeps the lines
// whose item code has a price row whose recipe is linked to the given printer.
const TSelectable Selectable[] = {
    {"INVOICES.INVOICENUM", "LineItem.InvoiceNum = %1"},
    {"PRICESLINKPRINTERS.FKPRINTERSID",
     "EXISTS (SELECT 1 FROM Prices JOIN PricesLinkPrinters ON Prices.Recipe = PricesLinkPrinters.fkPricesID "
     "WHERE Prices.Code = LineItem.Code AND PricesLinkPrinters.fkPrintersID = %1)"},
};

}  // namespace

// The whole file is read as UTF-8. An unreadable file throws with the system's reason, and parse
// faults name the path.
TReportTemplate TReportTemplate::Load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EVxException(QStringLiteral("Report file \"") + path + QStringLiteral("\" could not be read: ") + file.errorString(),
                           LoadedIn);
    return Parse(QString::fromUtf8(file.readAll()), path);
}

TReportTemplate TReportTemplate::Parse(const QString &text, const QString &file)
{
    return TParser(file).Parse(text);
}

// These are the parameters of a template that declares none, in upper case like the ones Parameter
// stores.
QStringList InvoiceReportParameters()
{
    return {QStringLiteral("INVOICENUM"), QStringLiteral("PRINTERID"), QStringLiteral("BUSNAME"), QStringLiteral("BUSBRANCH"),
            QStringLiteral("PHONENUM"),   QStringLiteral("VATREGNUM"), QStringLiteral("STOREMSG")};
}

std::optional<QString> ReportFieldValue(const QString &field, const TPrintInvoice &doc, const TLineitemItem *line)
{
    const TFieldBinding *binding = BindingOf(field);
    // An unknown name, or a line field asked for without a line, gives nullopt. A known field with
    // no value gives an empty string instead.
    if (!binding || (binding->line && !line))
        return std::nullopt;
    return binding->value(doc, line);
}

QStringList ReportFieldNames()
{
    QStringList names;
    for (const TFieldBinding &b : Bindings())
        names << QLatin1String(b.name);
    return names;
}

QString ExpandFields(const QString &text, const std::function<QString(const QString &, bool)> &value, TFieldUse *use)
{
    QString out;
    // dropBlank removes one leading blank from the literal after a field that expands empty. For
    // "{A} {B}" with A empty, the result is just B's value, with no blank in front.
    bool dropBlank = false;
    // The scan's fault is not looked at. Text with an unclosed brace expands only up to that
    // brace.
    ScanFields(
        text,
        [&](const QString &literal) {
            out += dropBlank && literal.startsWith(u' ') ? literal.mid(1) : literal;
            dropBlank = false;
        },
        [&](const QString &name, bool parameter) {
            const QString v = value(name, parameter);
            dropBlank = v.isEmpty();
            // named is set when any field appears. allEmpty is only ever cleared here, when a
            // value is not blank after trimming, so its starting value comes from the caller.
            if (use) {
                use->named = true;
                use->allEmpty = use->allEmpty && v.trimmed().isEmpty();
            }
            out += v;
        });
    return out;
}

TLineSelection SelectLines(const QString &formula, const std::function<std::optional<QVariant>(const QString &)> &parameter)
{
    // Every fault throws with the whole formula quoted and the selection's place name.
    const auto fail = [&](const QString &problem) -> void {
        throw EVxException(QStringLiteral("The selection formula \"") + formula + QStringLiteral("\" ") + problem, SelectedIn);
    };
    // field = value, joined by AND; a value is a parameter, a number or a quoted text.
    static const QRegularExpression term(QStringLiteral("^\\s*\\{\\s*([A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*)\\s*\\}\\s*=\\s*"
                                                        "(?:\\{\\s*\\?\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\}|(-?\\d+)|'([^']*)')\\s*$"));
    TLineSelection selection;
    QStringList conditions;
    bool invoiceChosen = false;
    // Terms are split on AND with blanks around it, in any case, so "{A.B} = 1 and {C.D} = 2"
    // gives two terms.
    const QStringList terms = formula.split(QRegularExpression(QStringLiteral("\\s+AND\\s+"), QRegularExpression::CaseInsensitiveOption));
    for (const QString &text : terms) {
        const QRegularExpressionMatch m = term.match(text);
        if (!m.hasMatch())
            fail(QStringLiteral("cannot be read at \"") + text.trimmed() +
                 QStringLiteral("\" (each part is {TABLE.FIELD} = a value, joined by AND)"));
        // The field is matched in upper case, so {invoices.invoicenum} is accepted.
        const QString field = m.captured(1).toUpper();
        const auto known = std::find_if(std::begin(Selectable), std::end(Selectable),
                                        [&](const TSelectable &s) { return field == QLatin1String(s.field); });
        if (known == std::end(Selectable))
            fail(QStringLiteral("names {") + m.captured(1) + QStringLiteral("}, which cannot select lines"));
        QVariant value;
        // Exactly one of the three value captures is filled. A parameter is looked up by its
        // upper-cased name, a number is read as a 64-bit integer, and a quoted text may be empty.
        if (!m.captured(2).isEmpty()) {
            const std::optional<QVariant> given = parameter(m.captured(2).toUpper());
            if (!given)
                fail(QStringLiteral("names the parameter {?") + m.captured(2) + QStringLiteral("}, which the report does not have"));
            value = *given;
        } else if (!m.captured(3).isEmpty()) {
            value = m.captured(3).toLongLong();
        } else {
            value = m.captured(4);
        }
        // The invoice value must convert to an integer, so a quoted '12' counts but 'abc' leaves
        // no invoice chosen. When there are several invoice terms, the last one decides, though
        // all their conditions still apply.
        if (field == QLatin1String("INVOICES.INVOICENUM")) {
            bool ok = false;
            selection.invoiceNum = value.toInt(&ok);
            invoiceChosen = ok;
        }
        // Each placeholder is named by its value's index, so the first term binds :S0 and the
        // second :S1, in the same order as values.
        conditions << QString::fromLatin1(known->condition).arg(QStringLiteral(":S") + QString::number(selection.values.size()));
        selection.values << value;
    }
    if (!invoiceChosen)
        fail(QStringLiteral("does not choose an invoice by its number ({INVOICES.INVOICENUM} = ...)"));
    // For example, "{INVOICES.INVOICENUM} = {?INVOICENUM}" with the parameter 42 gives "SELECT
    // LineItem.LineitemID FROM LineItem WHERE LineItem.InvoiceNum = :S0 ORDER BY
    // LineItem.LineNum", with values [42] and invoiceNum 42.
    selection.sql = QStringLiteral("SELECT LineItem.LineitemID FROM LineItem WHERE ") + conditions.join(QStringLiteral(" AND ")) +
                    QStringLiteral(" ORDER BY LineItem.LineNum");
    return selection;
}
