/*
 * Prints kitchen labels for an invoice. LabelRows reads the invoice lines that carry a label text,
 * ProductsOf folds each extra onto the item before it, and PrintLabels lays each product out as a
 * fixed set of lines on its own label page through TPrintObject. TLabelSettings::From reads this
 * till's settings, which choose the printer, the left margin, whether two products share a label
 * and whether the waiter is shown. A label printer that is not installed stops the job with an
 * exception that lists the installed printers.
 */
#include "clsPrintLabels.h"

#include "SettingValues.h"
#include "SlipText.h"
#include "SystemPrinters.h"
#include "base/clsEVxException.h"
#include "base/modUtils.h"
#include "clsPrintObject.h"
#include "data/AdoObjects.h"
#include "records/clsOrvikSettings.h"

namespace {

const QString LabelFont = QStringLiteral("Arial Narrow");
constexpr int ExtrasLength = 25;
// The right item of a pair starts this many dots after the left one.
constexpr int SideBySideWidth = 320;

bool IsExtra(const QString &category)
{
    // The category is compared trimmed and upper-cased, so "extra " and "None" also count; any
    // other category, including an empty one, is an item.
    const QString c = category.trimmed().toUpper();
    return c == QLatin1String("EXTRA") || c == QLatin1String("NONE");
}

// One line of a label: its font and its text; an optional line is left out when empty.
struct TLabelLine {
    double size;
    int style;
    QString text;
    bool optional = false;
};

QList<TLabelLine> LinesOf(const TProductEx &product, int orderNum, int position, int count, const QString &waiter)
{
    // The list is always these five lines in this order. PrintLabels pairs the left and right
    // lines by index, and both lists stay the same length because both are built with the same
    // waiter.
    QList<TLabelLine> lines = {
        {10, 0, QStringLiteral("Order #: ") + QString::number(orderNum)},
        {12, fsBold, product.LabelDesc},
        {10, 0, product.Size},
        {8, 0, ExtrasText(product.Extras), true},
        {10, 0, QStringLiteral("Item %1 of %2").arg(position).arg(count)},
    };
    if (!waiter.isEmpty())
        lines.append({10, 0, QStringLiteral("Wtr:") + waiter});
    return lines;
}

QString MissingPrinterText(const QString &device, const QStringList &installed)
{
    QString text = QStringLiteral("Failed to find the label printer [") + device +
                   QStringLiteral("] in the list of available windows printers\r\rAvailable printers are...\r\r");
    if (installed.isEmpty())
        return text + QStringLiteral("No windows printers available");
    for (const QString &name : installed)
        text += name + u'\r';
    return text;
}

}  // namespace

TLabelSettings TLabelSettings::From(TOrvikSettings *settings)
{
    TLabelSettings s;
    // A null argument falls back to the global settings; when there are none, the defaults of
    // TLabelSettings are returned.
    if (!settings)
        settings = OrvikSettings;
    if (!settings)
        return s;
    const TOrvikLocalSettings &l = settings->ThisTill();
    if (l.PlabelDev)
        s.Device = SlipText::Field(l.PlabelDev->AsString()).trimmed();
    if (l.PrintLabelMargin) {
        // Kept as typed in the settings editor, with either decimal mark.
        bool ok = false;
        const double margin = l.PrintLabelMargin->AsString().trimmed().replace(u',', u'.').toDouble(&ok);
        // A margin that cannot be read, or is negative, keeps the default of 0.6 inches; "0,4"
        // becomes 0.4.
        if (ok && margin >= 0)
            s.Margin = margin;
    }
    ReadSetting(l.PrintSideBySide, s.SideBySide);
    ReadSetting(l.WaiterDetails, s.WaiterDetails);
    return s;
}

TProductsEx ProductsOf(const QList<TLabelRow> &rows)
{
    TProductsEx products;
    for (const TLabelRow &row : rows) {
        // An extra with no product before it opens one under its own text and then also becomes
        // that product's first extra. For example, rows Cheese(EXTRA), Burger, Bacon(NONE) give
        // Cheese [Cheese] and Burger [Bacon].
        if (!IsExtra(row.Category) || products.isEmpty())
            products.append({row.LabelDesc, {}, row.Size});
        if (IsExtra(row.Category))
            products.last().Extras.append(row.LabelDesc);
    }
    return products;
}

QString ExtrasText(const QStringList &extras)
{
    if (extras.isEmpty())
        return {};
    QString text = extras.first().left(ExtrasLength);
    bool cut = extras.first().size() > ExtrasLength;
    int k = 1;
    for (; k < extras.size(); ++k) {
        // k counts the commas including the one about to be added, and room takes it off what text
        // already holds. For example, with Mushrooms, Onions, Peppers: room 25-1-9=15 gives
        // "Mushrooms,Onions" (16), then room 25-2-16=7 takes all of Peppers, for 24 characters and
        // no ellipsis.
        const qsizetype room = ExtrasLength - k - text.size();
        if (room <= 0)
            break;  // no bare commas for extras that have no room left
        text += u',' + extras[k].left(room);
        cut = cut || extras[k].size() > room;
    }
    if (cut || k < extras.size())
        text += QStringLiteral(",...");
    return text;
}

TPrintLabels::TPrintLabels(TAdoConnection *connection, TSystemPrinters &printers, TLabelSettings settings)
    : m_connection(connection), m_printers(printers), m_settings(std::move(settings))
{
}

QList<TLabelRow> TPrintLabels::LabelRows(int invoiceNum) const
{
    if (!m_connection)
        throw EVxException(QStringLiteral("The settings of this till are not loaded"), QStringLiteral("TPrintLabels.PrintKitchenLabels"));
    TAdoQuery query(m_connection);
    // In line order, so that each extra follows the item it belongs to on every engine.
    query.SetSQL(QStringLiteral("SELECT LineItem.LineNum, Prices.LabelDesc, Prices.[Size], Catmenu.Description FROM Prices "
                                "JOIN LineItem ON LineItem.Code = Prices.Code "
                                "JOIN CatMenu ON Prices.CatMenuCode = CatMenu.CatMenuCode "
                                "JOIN PricesLinkPrinters ON Prices.Recipe = PricesLinkPrinters.fkPricesID "
                                "WHERE LineItem.InvoiceNum = :InvoiceNum AND LabelDesc IS NOT NULL AND LabelDesc <> '' "
                                "GROUP BY LineItem.LineNum, Prices.LabelDesc, Prices.[Size], Catmenu.Description "
                                "ORDER BY LineItem.LineNum"));
    // The join to PricesLinkPrinters can give one row per linked printer; grouping by line number
    // and the printed fields leaves one row per invoice line.
    query.ParamByName(QStringLiteral("InvoiceNum")).SetInteger(invoiceNum);
    query.Open();
    QList<TLabelRow> rows;
    for (query.First(); !query.Eof(); query.Next()) {
        // A stored blank (the one-character NUL text) is no label.
        const QString label = SlipText::Field(query.FieldByName(QStringLiteral("LabelDesc")).AsString()).trimmed();
        if (!label.isEmpty())
            rows.append({label, SlipText::Field(query.FieldByName(QStringLiteral("Size")).AsString()).trimmed(),
                         SlipText::Field(query.FieldByName(QStringLiteral("Description")).AsString())});
    }
    query.Close();
    return rows;
}

void TPrintLabels::PrintKitchenLabels(int invoiceNum, int orderNum, const QString &waiter)
{
    const QList<TLabelRow> rows = LabelRows(invoiceNum);
    if (!rows.isEmpty())
        PrintLabels(orderNum, ProductsOf(rows), waiter);
}

void TPrintLabels::PrintLabels(int orderNum, const TProductsEx &products, const QString &waiter)
{
    if (m_settings.Device.isEmpty() || products.isEmpty())
        return;
    const QString printer = m_printers.Find(m_settings.Device);
    if (printer.isEmpty())
        throw EVxException(MissingPrinterText(m_settings.Device, m_printers.Names()), QStringLiteral("TPrintLabels.PrintLabels"));
    // When waiter details are off, every label gets an empty waiter, so LinesOf leaves the waiter
    // line out.
    const QString shownWaiter = m_settings.WaiterDetails ? waiter : QString();
    const std::unique_ptr<TPrinterJob> job = m_printers.Open(printer, QStringLiteral("Order #: ") + QString::number(orderNum));
    TPrintObject po(job->Printer());
    po.Start();
    // Zero margins are not positive, so SetMargins puts each one at its gutter. A 30-inch detail
    // area with auto paging off means pages break only where a new label starts.
    po.SetMargins(0, 0, 0, 0);
    po.SetDetailArea(0, 30);
    po.SetAutoPaging(false);
    po.GotoDetailTop();
    const double x = m_settings.Margin;
    // Two to a label only where the second has as much room as the first: on a single
    // label it would run off the edge.
    int width = 0, height = 0, top = 0, bottom = 0, gutterRight = 0, gutter = 0;
    po.GetPrintableArea(width, height);
    po.GetGutters(top, bottom, gutterRight, gutter);
    // gutter receives the left gutter, because GetGutters returns left last. For example, at 200
    // dots per inch a 0.6 inch margin is 120 dots, so with no gutter a pair needs 120+640=760 dots
    // of printable width.
    const bool sideBySide = m_settings.SideBySide && std::max(po.InchesToPixelsX(x), gutter) + 2 * SideBySideWidth <= gutter + width;
    const int count = static_cast<int>(products.size());
    const int step = sideBySide ? 2 : 1;
    // Labels are numbered by product position, so five products printed in pairs fill pages with
    // 1-2, 3-4 and 5 alone.
    for (int i = 0; i < count; i += step) {
        if (i > 0)
            po.NewPage();
        const QList<TLabelLine> left = LinesOf(products[i], orderNum, i + 1, count, shownWaiter);
        const bool pair = sideBySide && i + 1 < count;
        const QList<TLabelLine> right = pair ? LinesOf(products[i + 1], orderNum, i + 2, count, shownWaiter) : QList<TLabelLine>();
        for (qsizetype k = 0; k < left.size(); ++k) {
            const TLabelLine &line = left[k];
            const QString rightText = pair ? right[k].text : QString();
            // An empty extras line is skipped only when the neighbouring product has no extras
            // either, which keeps both columns on the same rows.
            if (line.optional && line.text.isEmpty() && rightText.isEmpty())
                continue;
            po.SetFont(LabelFont, line.size, line.style);
            // JustifyPair pads the left text with blanks out to SideBySideWidth, cutting it when
            // it is too long, so the right text starts at the same dot on every line.
            const QString text = pair ? po.JustifyPair(line.text, QStringLiteral(" "), SideBySideWidth) + rightText : line.text;
            // The first line of each label goes to the top of the page, raised to the gutter. Each
            // later line goes just below the one before, spaced for the taller of the two fonts.
            po.WriteLine(text, x, k == 0 ? 0 : -1);
        }
    }
    po.Finish();
    job->Submit();
}
