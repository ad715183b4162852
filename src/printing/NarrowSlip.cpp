/*
 * Writes the receipt or kitchen slip for narrow receipt and impact printers through
 * PrintNarrowLayout, which takes its widths from the TNarrowLayout chosen by printer kind and
 * model. It writes the header, order and invoice details, customer block, item lines and totals,
 * in that order, into one copy through WriteCopy. The customer block, each printable line and the
 * totals are left to WriteNarrowCustomer, WriteNarrowItem and WriteNarrowTotals. The invoice
 * printer always gets prices, totals and the business header; other links show prices and totals
 * only as their settings say.
 */
#include "SlipOutput.h"
#include "base/modUtils.h"
#include "clsPrintInvoice.h"

// The receipt slip of a narrow printer and the narrower one of an impact printer: one flow,
// with the widths and the forms that differ kept in the layout.
struct TPrintInvoice::TNarrowLayout {
    // Chooses the impact form; many steps below branch on it.
    bool impact;
    int n;           // the model's offset to every width
    int header;      // texts centred in the large header size
    int body;        // texts centred on the line
    int mark;        // the marks "** ... **"
    int left;        // the left column of two-part lines
    int wrap;        // notes and descriptions
    QString dashes;  // one full separator
    int columns;     // of the paper, in the normal size
    // Widths of the amounts after "VAT Incl.:", "Delivery Charge: ", "SUBTOTAL:", the
    // discount (less its description), "TOTAL:", "Tendered" and "Change:".
    int vat, delivery, subtotal, discount, total, tendered, change;

    // Every width is the offset n plus a base. A Posiflex impact printer has n = 6, giving header
    // 22, body 38 and 39 columns; an Epson impact model on the receipt form has n = -9 and 33
    // columns. The dashes stay 33 or 42 for every model.
    static TNarrowLayout For(bool impact, int model)
    {
        const bool posiflex = model == pmPosiflex;
        if (impact) {
            const int n = posiflex ? 6 : 0;
            return {true,   n,      n + 16, n + 32, n + 32, n + 20, n + 33, QString(33, u'-'),
                    33 + n, n + 22, n + 16, n + 23, n + 32, n + 10, n + 23, n + 25};
        }
        const int n = posiflex ? 6 : (model == pmEpsonImpact ? -9 : 0);
        return {false,  n,      n + 20, n + 41, n + 42, n + 27, n + 42, QString(42, u'-'),
                42 + n, n + 32, n + 25, n + 33, n + 42, n + 15, n + 33, n + 35};
    }

    // Texts written without a line feed of their own rely on filling the line; one that
    // does not (a centred text of the other parity, a model's narrower widths) is ended
    // here, or the next text would begin in the same line.
    QByteArray EndUnlessFull(const QString &centred, int scale, const QByteArray &lineFeed) const
    {
        // On 42 columns a 21-character text at scale 2 fills the line exactly and gets no line
        // feed, while a 20-character one takes 40 columns and gets one.
        return (centred.size() * scale) % columns != 0 ? lineFeed : QByteArray();
    }
    // CentreText, less the blanks that would spill over the paper's edge onto a line of
    // their own (scale 2 in the header size).
    QString Centred(const QString &text, int width, int scale = 1) const
    {
        // Blanks are removed from the right only, until the line fits or ends in another
        // character.
        QString line = CentreText(text, width);
        while (line.size() * scale > columns && line.endsWith(u' '))
            line.chop(1);
        return line;
    }
    // The width of an amount after its label, kept within the paper so an amount is
    // never split over two lines.
    int Fit(qsizetype labelSize, int width, int scale = 1) const { return std::min(width, columns / scale - static_cast<int>(labelSize)); }
};

namespace {

QString Left(const QString &text, int width)
{
    return LeftAlign(text, width);
}

// Letter case is ignored, so "Table" counts.
bool IsTable(const QString &transTypeName)
{
    return transTypeName.toUpper() == QLatin1String("TABLE");
}

}  // namespace

// Both entries build the layout from the current link's printer model.
bool TPrintInvoice::PrintNarrow(bool isInvoicePrinter)
{
    return PrintNarrowLayout(TNarrowLayout::For(false, m_currentLink->Printer().Model()), isInvoicePrinter);
}

bool TPrintInvoice::PrintImpactNarrow(bool isInvoicePrinter)
{
    return PrintNarrowLayout(TNarrowLayout::For(true, m_currentLink->Printer().Model()), isInvoicePrinter);
}

bool TPrintInvoice::PrintNarrowLayout(const TNarrowLayout &layout, bool isInvoicePrinter)
{
    // A slip with no lines prints nothing and reports false.
    if (Lines.Count() == 0)
        return false;
    const TPrinterCodes &c = m_codes;
    const TOrvikPrintersItem &link = *m_currentLink;
    const bool posiflex = link.Printer().Model() == pmPosiflex;
    const bool showPrices = isInvoicePrinter || link.PrintLinePrices();
    const bool showTotals = isInvoicePrinter || link.PrintKitchenTotals();
    const bool table = IsTable(m_transTypeName);
    const int n = layout.n;
    const QString orderTitle =
        table ? QStringLiteral("Table: ") + m_tableNumber.trimmed() : QStringLiteral("Order ") + m_orderNumber.trimmed();
    const QString cashier = QStringLiteral("Cashier : ") + m_cashierName;
    // The separator's first line is cut to the back printer's width when one is set.
    const QString separator = m_settings.PbakaWidth != 0 ? LeftStr(layout.dashes, m_settings.PbakaWidth) : layout.dashes;
    // On an impact slip without totals no line feed follows the separator, which relies on the
    // dashes filling the line.
    const QByteArray separatorEnd = !layout.impact || showTotals ? c.LineFeed : QByteArray();
    const auto writeMark = [&](TSlipOutput &out, const char *mark) {
        out << c.BoldOn << layout.Centred(QString::fromLatin1(mark), layout.mark) << c.LineFeed << c.BoldOff;
    };

    const auto centred = [&](TSlipOutput &out, const QString &text, int width, int scale = 1) {
        const QString line = layout.Centred(text, width, scale);
        out << line << layout.EndUnlessFull(line, scale, c.LineFeed);
    };

    return WriteCopy([&](TSlipOutput &out) {
        out << c.Reset;
        // Only the invoice printer gets the business header; a kitchen slip on a receipt printer
        // has its order title in bold instead.
        if (isInvoicePrinter) {
            out << c.HeaderOn;
            centred(out, m_businessName, layout.header, 2);
            out << c.HeaderOff << c.BoldOn;
            centred(out, m_branchName, layout.body);
            centred(out, QStringLiteral("Phone:") + m_phoneNumber, layout.body);
            // The impact header has no store message and turns bold off here.
            if (layout.impact)
                out << c.BoldOff;
            else
                centred(out, m_storeMessage, layout.body);
        } else if (!layout.impact) {
            out << c.BoldOn;
        }
        // The order title has no line feed of its own; the one after HeaderOff ends it.
        out << c.HeaderOn << layout.Centred(orderTitle, layout.header, 2) << c.HeaderOff;
        if (!layout.impact)
            out << c.BoldOff;
        out << c.LineFeed;

        // Only one of the duplicate and modified marks is written, with duplicate taking
        // precedence. A modified order on a receipt printer gets a highlighted mark in the header
        // size.
        if (m_reprint || m_duplicate)
            writeMark(out, "** Duplicate Copy **");
        else if (m_modifiedOrder && layout.impact)
            writeMark(out, "** MODIFIED ORDER **");
        else if (m_modifiedOrder)
            out << c.HighlightOn << c.HeaderOn << layout.Centred(QStringLiteral("** MODIFIED ORDER **"), n + 20, 2) << c.LineFeed
                << c.HeaderOff << c.HighlightOff;
        if (m_paidOnline)
            writeMark(out, "** Paid Online **");
        // On a receipt printer's invoice, the store message is written here a second time when the
        // link prints line prices.
        if (layout.impact || link.PrintLinePrices())
            out << m_storeMessage << c.LineFeed;

        // None of these three forms ends its last line; the line feed that starts the date line
        // does.
        if (isInvoicePrinter) {
            out << QStringLiteral("Vat #: ") + m_vatNumber << c.LineFeed << c.BoldOn
                << Left(QStringLiteral("Inv Type: ") + m_transTypeName, layout.left) + QStringLiteral("Inv #: ") + m_invoiceNumber
                << c.BoldOff;
        } else if (layout.impact) {
            out << c.HeaderOn << layout.Centred(m_transTypeName + QStringLiteral(" Order"), layout.header, 2) << c.HeaderOff << c.LineFeed
                << QStringLiteral("Inv#: ") + m_invoiceNumber;
        } else {
            // A table's type is already in its title, so only other types repeat it here.
            if (!table)
                out << c.HeaderOn << layout.Centred(QStringLiteral("Inv Type: ") + m_transTypeName, layout.header, 2) << c.HeaderOff
                    << c.LineFeed;
            out << QStringLiteral("Inv #: ") + m_invoiceNumber;
        }
        const QString dateLabel = layout.impact ? QStringLiteral("Date: ") : QStringLiteral("Date    : ");
        out << c.LineFeed << Left(dateLabel + m_dateText, layout.left) + QStringLiteral("Time : ") + m_timeText << c.LineFeed;
        const QString offCode = QStringLiteral("Off Code: ") + m_offCode;
        // The off code comes here on a receipt printer, and after the waiter on an impact one.
        if (isInvoicePrinter && !layout.impact)
            out << offCode << c.LineFeed;
        // Tables add the order number to the cashier line, since their title shows the table
        // instead. The impact form pads the cashier to n + 19 and puts a blank before "Order".
        if (!table)
            out << Left(cashier, layout.left) << c.LineFeed;
        else if (layout.impact)
            out << Left(cashier, n + 19) + QStringLiteral(" Order: #") + m_orderNumber << c.LineFeed;
        else
            out << Left(cashier, layout.left) + QStringLiteral("Order: #") + m_orderNumber << c.LineFeed;
        if (m_settings.WaiterDetails)
            out << QStringLiteral("Waiter : ") + m_waiterName << c.LineFeed;
        if (isInvoicePrinter && layout.impact)
            out << offCode << c.LineFeed;

        // The invoice printer gets a second line of dashes, and a Posiflex gets six more because
        // layout.dashes has no model offset.
        out << separator;
        if (isInvoicePrinter)
            out << layout.dashes;
        if (posiflex)
            out << QStringLiteral("------");
        out << separatorEnd;

        if (!m_customerName.isEmpty())
            out << m_customerName << c.LineFeed;
        if (!m_invoiceNote.isEmpty()) {
            // Each wrapped line on a line of its own, so words never run together.
            out << c.BoldOn;
            for (const QString &line : WrapText(m_invoiceNote, layout.wrap))
                out << line << c.LineFeed;
            out << c.BoldOff;
            if (!layout.impact || showTotals)
                out << c.LineFeed;
        }
        WriteNarrowCustomer(out, layout, isInvoicePrinter);

        // On a Posiflex every item line is written between HeaderOn and HeaderOff.
        if (posiflex)
            out << c.HeaderOn;
        for (int i = 0; i < Lines.Count(); ++i)
            if (IsLinePrintable(*Lines.Items(i)))
                WriteNarrowItem(out, layout, *Lines.Items(i), showPrices);
        if (posiflex)
            out << c.HeaderOff;
        if (showPrices && m_notAllPrinted)
            centred(out, QStringLiteral("* Not all items have been printed *"), layout.impact ? layout.body : n + 41);

        out << separator;
        if (posiflex)
            out << QStringLiteral("------");
        // The extra line feed leaves a blank line before the totals; on an impact slip without
        // totals it ends the separator's line instead.
        out << separatorEnd << c.LineFeed;
        WriteNarrowTotals(out, layout, showTotals);

        // Impact slips feed with fixed codes, then the footer lines, the cut and ImpactBack2.
        // Other printers feed four lines plus the footer lines before the cut, with a negative
        // footer count adding none.
        if (layout.impact) {
            if (showTotals)
                out << FixedCodes::ImpactFeed3;
            out << FixedCodes::ImpactFeed4;
            out.Repeat(c.LineFeed, m_settings.PbakaFooterLines) << c.Cut << FixedCodes::ImpactBack2;
        } else {
            out.Repeat(c.LineFeed, 4 + std::max(m_settings.PbakaFooterLines, 0)) << c.Cut;
        }
    });
}

void TPrintInvoice::WriteNarrowCustomer(TSlipOutput &out, const TNarrowLayout &layout, bool isInvoicePrinter) const
{
    // Counter sales get no customer block; kitchen slips get it only when ExtendKitchenSlip is
    // set.
    if (m_transType == ttCounter || (!isInvoicePrinter && !m_settings.ExtendKitchenSlip))
        return;
    const TPrinterCodes &c = m_codes;
    // Empty address fields are skipped, so they leave no blank lines.
    for (const QString *field :
         {&m_customerFlat, &m_customerAddress2, &m_customerStreet, &m_customerSuburb, &m_customerTelephone, &m_customerCell})
        if (!field->isEmpty())
            out << *field << c.LineFeed;
    if (!m_mapReference.isEmpty())
        out << c.LineFeed << c.BoldOn << c.HeaderOn << QStringLiteral("MAP REF: ") + m_mapReference << c.LineFeed << c.HeaderOff
            << c.BoldOff;
    // On the invoice printer a line of dashes, with no line feed of its own, separates the address
    // from the description.
    if (isInvoicePrinter)
        out << layout.dashes;
    if (!m_customerDescription.isEmpty()) {
        out << c.BoldOn;
        for (const QString &line : WrapText(m_customerDescription, layout.wrap))
            out << line << c.LineFeed;
        out << c.BoldOff;
    }
    // The block always ends with one more line feed.
    out << c.LineFeed;
}

void TPrintInvoice::WriteNarrowItem(TSlipOutput &out, const TNarrowLayout &layout, const TLineitemItem &line, bool showPrices) const
{
    const TPrinterCodes &c = m_codes;
    const QString &desc = line.ItemDesc;
    // Quantity right-aligned in 3 and size left-aligned in 5 put the description at column 10 on
    // every form.
    const QString q = SlipText::RightNumber(SlipText::Quantity(line.Quantity()), 3);
    const QString s = Left(line.Size, 5);
    const auto d = [&desc](int width) { return Left(desc, width); };
    const auto part = [&desc](int from, int width) { return Left(desc.mid(from, 20), width); };
    const QString amount = SlipText::Money(line.LineTotal());
    const auto a = [&amount](int width) { return SlipText::RightNumber(amount, width); };
    const QString category = line.CategoryDescription.trimmed().toUpper();

    if (category == QLatin1String("EXTRA") || category == QLatin1String("NONE")) {
        const QString sign = RightAlign(category == QLatin1String("EXTRA") ? QStringLiteral("+") : QStringLiteral("-"), 5);
        if (showPrices)
            out << q + u' ' + sign + u' ' + d(21) + u' ' + a(10) << c.LineFeed;
        else
            out << q + u' ' << c.BoldOn << sign << c.BoldOff << u' ' + d(30) + u' ' << c.LineFeed;
        return;
    }
    const bool extended = m_currentLink->Printer().ExtendedProductionSlip();
    // A main line has fkPicklistsID below 1 and ParentLineNum below 0.
    const bool mainLine = line.fkPicklistsID < 1 && line.ParentLineNum < 0;
    // A 45-character description here takes three lines (parts 0-19, 20-39 and 40-44) and the
    // amount a fourth; the amount line is 13 + 20 = 33 wide.
    if (!extended && layout.impact && showPrices) {
        // The description on up to three lines of 20, the amount on a bold line of its own.
        out << q + u' ' + s + u' ' + (desc.size() < 21 ? d(21) : part(0, 20)) + u' ' << c.LineFeed;
        if (desc.size() > 20)
            out << Spaces(10) + part(20, 20) + (desc.size() > 40 ? QStringLiteral(" ") : QString()) << c.LineFeed;
        if (desc.size() > 40)
            out << Spaces(10) + part(40, 20) + u' ' << c.LineFeed;
        out << c.BoldOn << Spaces(13) + a(20) << c.BoldOff << c.LineFeed;
    } else if (!extended || (mainLine && showPrices && !layout.impact)) {
        if (showPrices)
            out << q + u' ' + s + u' ' + d(21) + u' ' + a(10) << c.LineFeed;
        else
            out << q + u' ' + s + u' ' + d(30) + u' ' << c.LineFeed;
    } else if (mainLine && layout.impact) {
        if (desc.size() < 21)
            out << c.ItemOn << q + u' ' << c.SizeOn << s << c.SizeOff << QStringLiteral("  ") << c.BoldOn << d(28) << c.BoldOff
                << c.LineFeed;
        else if (desc.size() < 40)
            out << c.ItemOn << q << c.ItemOff << u' ' << c.SizeOn << s << c.SizeOff << u' ' << c.BoldOn << part(0, 28) << c.BoldOff
                << c.BoldOn << Spaces(5) + Left(desc.mid(20), 38) << c.BoldOff << c.LineFeed;
        else
            out << c.ItemOn << q << c.ItemOff << u' ' << c.SizeOn << s << c.SizeOff << u' ' << c.BoldOn
                << part(0, 20) + Spaces(13) + part(20, 20) + Spaces(13) + part(40, 20) << c.BoldOff << c.LineFeed;
    } else if (mainLine) {
        // Main lines of 27 characters or more are split after 26, with the rest on a second line
        // indented 11.
        const bool twoLines = desc.size() >= 27;
        out << c.ItemOn << q << c.ItemOff << u' ' << c.SizeOn << s << c.SizeOff << QStringLiteral("  ") << c.ItemOn
            << (twoLines ? Left(desc.left(26), 26) : d(28)) << c.ItemOff << c.LineFeed;
        if (twoLines)
            out << c.ItemOn << Spaces(11) + Left(desc.mid(26), 26) << c.ItemOff << c.LineFeed;
    } else {
        // Other lines leave the count blank for a quantity of one; with prices they give the
        // description 19 places and the amount 11.
        const QString count = line.Quantity() == 1 ? Spaces(3) : q;
        if (showPrices)
            out << count + u' ' + s + u' ' + d(19) + u' ' + a(11) << c.LineFeed;
        else if (layout.impact)
            out << c.HighlightOn << count + u' ' + s + QStringLiteral("   ") + d(28) << c.LineFeed << c.HighlightOff;
        else
            out << c.OptionOn << c.HighlightOn << count + u' ' + s + QStringLiteral("   ") + d(28) << c.HighlightOff << u' ' << c.OptionOff
                << c.LineFeed;
    }
}

void TPrintInvoice::WriteNarrowTotals(TSlipOutput &out, const TNarrowLayout &layout, bool showTotals) const
{
    // Hidden totals write nothing at all.
    if (!showTotals)
        return;
    const TPrinterCodes &c = m_codes;
    // Label and amount, the amount right-aligned in its width (within the paper, scale 2 in
    // the header size).
    const auto amountLine = [&](const QString &label, const QString &amount, int width, int scale = 1) -> QString {
        return label + SlipText::RightNumber(amount, layout.Fit(label.size(), width, scale));
    };
    out << amountLine(QStringLiteral("VAT Incl.:"), m_vatText, layout.vat) << c.LineFeed;
    if (m_transType == ttDelivery)
        out << amountLine(QStringLiteral("Delivery Charge: "), DeliveryChargeText(), layout.delivery) << c.LineFeed;
    // Subtotal and discount show only for a discount above zero. The discount's width shrinks by
    // its description's length: on 42 columns a 5-character description leaves 33 - 5 = 28 places
    // for the amount, 33 characters in all.
    if (m_discountAmount > Currency()) {
        const QString description = m_discountDescription.trimmed();
        out << amountLine(QStringLiteral("SUBTOTAL:"), m_subtotalText, layout.subtotal) << c.LineFeed
            << amountLine(description, u'-' + SlipText::Money(m_discountAmount), layout.discount - static_cast<int>(description.size()))
            << c.LineFeed;
    }
    // TOTAL: is fitted at scale 2: on 42 columns its amount gets min(15, 21 - 6) = 15 places.
    out << c.HeaderOn << amountLine(QStringLiteral("TOTAL:"), m_totalText, layout.total, 2) << c.LineFeed << c.HeaderOff;

    const bool deliveryOrTable = m_transType == ttDelivery || m_transType == ttTable;
    const auto tenderedAndChange = [&](const QString &tenderedLabel) {
        out << amountLine(tenderedLabel, m_tenderedText, layout.tendered) << c.LineFeed
            << amountLine(QStringLiteral("Change:"), m_changeText, layout.change) << c.LineFeed;
    };
    // Impact slips show tendered and change except for deliveries. Receipt printers show them for
    // other types, and for deliveries and tables only when change is due.
    if (layout.impact) {
        if (m_transType != ttDelivery)
            tenderedAndChange(QStringLiteral("Tendered:"));
    } else if (!deliveryOrTable) {
        tenderedAndChange(QStringLiteral("Tendered:"));
    } else if (m_changeAmount > 0) {
        tenderedAndChange(QStringLiteral("Tendered"));
    } else if (m_settings.GratuityLine) {
        const int n = layout.n;
        const auto writeIn = [&](const QString &label, const QString &line, int width) -> QString {
            return label + RightAlign(line, layout.Fit(label.size(), width, 2));
        };
        const QString gratuity = writeIn(QStringLiteral("GRATUITY"), QStringLiteral("__________"), n + 13);
        // On 42 columns GRATUITY gets min(13, 21 - 8) = 13 places, so its 21 characters at scale 2
        // fill the line and EndUnlessFull adds no line feed.
        out << c.HeaderOn << c.LineFeed << gratuity << layout.EndUnlessFull(gratuity, 2, c.LineFeed)
            << writeIn(QStringLiteral("GRAND TOTAL"), QStringLiteral("_____________"), n + 10) << c.LineFeed << c.LineFeed << c.HeaderOff;
    }
}
