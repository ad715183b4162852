/*
 * Builds and writes the byte streams of the wide two-part slip. PreparePrintForWide empties the
 * stored header, item and footer arrays and, for wide formats 0 and 1, refills them through
 * PrepareWideLayout from the invoice fields and printer codes. PrintWide then cuts the stored item
 * lines into pages and has WriteWidePage send each page through the copy writer. The pieces are
 * built once and reused for every page, so PreparePrintForWide has to run before PrintWide.
 */
#include "PrintErrors.h"
#include "SlipOutput.h"
#include "base/modUtils.h"
#include "clsPrintInvoice.h"

// The two-part slip for pre-printed continuous stationery: the left part is the customer's
// copy, the right part the shop's; both halves of a form line are printed together.

namespace {

constexpr int BodyLines = 12;  // lines of a page between its header and its footer

QString Left(const QString &text, int width)
{
    return LeftAlign(text, width);
}

QString Centre(const QString &text, int width)
{
    return CentreText(text, width);
}

QString Number(const QString &number, int width)
{
    return SlipText::RightNumber(number, width);
}

// Text and codes of one part, in the order given.
class TWideText {
public:
    // Text goes through SlipText::Encode into the printer's bytes, while QByteArray codes are
    // appended unchanged, so the operand's type decides how it is treated.
    TWideText &operator<<(const QString &text)
    {
        m_bytes += SlipText::Encode(text);
        return *this;
    }
    TWideText &operator<<(const QByteArray &code)
    {
        m_bytes += code;
        return *this;
    }
    // Appends the code n times; n of zero or less adds nothing.
    TWideText &Repeat(const QByteArray &code, int n)
    {
        for (int i = 0; i < n; ++i)
            m_bytes += code;
        return *this;
    }
    // The implicit conversion lets a chain of << be assigned straight to a QByteArray field.
    operator QByteArray() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

}  // namespace

bool TPrintInvoice::PreparePrintForWide()
{
    // Everything is cleared first, so a wide format other than 0 or 1 leaves empty pieces and no
    // item lines.
    WideLines.clear();
    for (QByteArray *part : {&WideHeader1, &WideHeader2, &WideHeader3, &WideHeader4, &WideHeader5, &WideHeader6, &WideHeader7,
                             &WideFooterSubtotal, &WideFooterDelivery, &WideFooterVat, &WideFooterTotal, &WideVoucher})
        part->clear();
    try {
        if (m_settings.WideFormat == 0 || m_settings.WideFormat == 1)
            PrepareWideLayout(m_settings.WideFormat);
    } catch (const std::exception &e) {
        // Any standard exception from the layout is rethrown under a title, with its message kept.
        throw ETitledError(QStringLiteral("Could not prepare the print job for the wide printer"), ExceptionMessage(e),
                           QStringLiteral("TPrintInvoice.PreparePrintForWide"));
    }
    // The result is always true; failure comes only as an exception.
    return true;
}

void TPrintInvoice::PrepareWideLayout(int layout)
{
    const TPrinterCodes &c = m_codes;
    const bool exclusive = m_settings.VatExOnInvoice;
    // Layout 1 shifts most lines three columns right; headers 6 and 7 and the item lines set their
    // own start.
    const QString indent = layout == 1 ? Spaces(3) : QString();
    // The second address line follows the flat after a comma only when it is present.
    const QString address = m_customerAddress2.isEmpty() ? m_customerFlat : m_customerFlat + QStringLiteral(", ") + m_customerAddress2;

    // Each header line holds both parts side by side: in layout 0 the customer's part of header 1
    // is 12+10+13+8+13+15+8 = 79 columns, six spaces before the shop's 50.
    if (layout == 0)
        WideHeader1 = TWideText() << Left(m_transTypeName, 12) + Spaces(10) + Centre(m_timeText, 13) + Spaces(8) + Centre(m_dateText, 13) +
                                         Spaces(15) + Number(m_invoiceNumber, 8) + Spaces(6) + Left(m_transTypeName, 12) + u' ' +
                                         Centre(m_timeText, 13) + u' ' + Centre(m_dateText, 13) + u' ' + Number(m_invoiceNumber, 9)
                                  << c.FeedLong << c.FeedLong;
    else
        WideHeader1 = TWideText() << indent + Left(m_transTypeName, 10) + Spaces(10) + Centre(m_timeText, 13) + Spaces(8) +
                                         Centre(m_dateText, 13) + Spaces(2) + Number(m_invoiceNumber, 18) + Spaces(9) +
                                         Left(m_transTypeName, 12) + u' ' + Centre(m_timeText, 13) + u' ' + Centre(m_dateText, 10) + u' ' +
                                         Number(m_invoiceNumber, 9)
                                  << c.FeedLong << c.FeedLong;
    WideHeader2 =
        TWideText() << indent + Left(m_customerName, 51) + u' ' + Left(m_offCode, 28) + Spaces(7) + Left(m_customerName, 29) + m_offCode
                    << c.LineFeed;
    WideHeader3 = TWideText() << indent + Left(address, 43) + u' ' + QStringLiteral("Vat Reg.") + Left(m_vatNumber, 28) + Spaces(7) +
                                     Left(address, 49)
                              << c.LineFeed;
    WideHeader4 = TWideText() << indent + Left(m_customerStreet, 52) + Spaces(35) + Left(m_customerStreet, 50) << c.LineFeed;
    WideHeader5 = TWideText() << indent + Left(m_customerSuburb, 26) + Spaces(layout == 1 ? 24 : 22) + Left(m_customerTelephone, 15) +
                                     Spaces(24) + Left(m_customerSuburb, 26) + Spaces(7) + Left(m_customerTelephone, 13)
                              << c.LineFeed << c.FeedLong;
    WideHeader6 = TWideText() << Spaces(7) + ReplaceChar(Left(m_customerDescriptionLine1, 70), u'*', u' ', 6, 1) + Spaces(33) << c.LineFeed;
    // Header 7 ends with three line feeds and a short feed, bringing the paper to the first item
    // line of the form.
    WideHeader7 = (TWideText() << Spaces(7) + Left(m_customerDescriptionLine2, 70)).Repeat(c.LineFeed, 3) << c.FeedShort;

    for (int i = 0; i < Lines.Count(); ++i) {
        const TLineitemItem &line = *Lines.Items(i);
        if (!IsLinePrintable(line))
            continue;
        const QString q = Number(SlipText::Quantity(line.Quantity()), 3);
        const QString s = Left(line.Size, 5);
        const QString &desc = line.ItemDesc;
        const QString &category = line.CategoryDescription;
        // With VAT shown exclusive, the unit price and line amount are both the amounts without
        // VAT.
        const QString price = Number(SlipText::Money(exclusive ? line.VatExcl() : line.Price()), 12);
        const QString amount = Number(SlipText::Money(exclusive ? line.LineTotalExcl() : line.LineTotal()), 12);
        // Only the customer's part carries price and amount; the shop's part repeats quantity,
        // description, size and category, which layout 1 cuts to five characters without padding.
        if (layout == 0)
            WideLines.append(TWideText() << q + Spaces(3) + Left(desc, 28) + Spaces(3) + s + Spaces(4) + Left(category, 7) + u' ' + price +
                                                Spaces(2) + amount + Spaces(7) + q + Spaces(3) + Left(desc, 28) + Spaces(2) + s +
                                                Spaces(4) + Left(category, 5)
                                         << c.LineFeed);
        else
            WideLines.append(TWideText() << Spaces(4) + q + Spaces(2) + Left(desc, 26) + Spaces(3) + s + Spaces(4) + Left(category, 6) +
                                                price + amount + Spaces(9) + q + u' ' + Left(desc, 26) + Spaces(2) + s + Spaces(4) +
                                                category.left(5)
                                         << c.LineFeed);
    }

    const QString subtotal = Number(exclusive ? m_subtotalExclText : m_subtotalText, 13);
    // The two labels are 42 and 25 characters long and WriteWidePage puts 25 or 42 spaces before
    // them, so the amount always starts at column 67.
    WideFooterSubtotal = (TWideText() << (m_hasDiscount ? QStringLiteral("Subtotal before discount (incl. Delivery):")
                                                        : QStringLiteral("                Subtotal:")) +
                                             subtotal)
                             .Repeat(c.LineFeed, 2);
    // Only the amount is kept here; WriteWidePage writes the business name in front of it and one
    // more line feed after.
    WideFooterDelivery = TWideText() << Number(DeliveryChargeText(), 12) << c.LineFeed;
    WideFooterVat = (TWideText() << Number(m_vatText, 11)).Repeat(c.LineFeed, 2);
    WideFooterTotal = (TWideText() << Number(m_totalText, 11)).Repeat(c.LineFeed, 3);
    // The voucher line, written on the last page when the printer prints a late voucher, is four
    // centred fields of 24, 20, 24 and 24 columns.
    WideVoucher = TWideText() << Centre(m_invoiceNumber, 24) + Centre(m_dateText, 20) + Centre(m_timeText, 24) + Centre(m_dueTimeText, 24);
}

bool TPrintInvoice::PrintWide()
{
    // Each mark takes a body line of its own, so every page keeps exactly its twelve lines
    // and continuous stationery stays in step.
    QStringList marks;
    // A duplicate or reprint mark takes precedence over the modified-order one; paid online can
    // come with either.
    if (m_reprint || m_duplicate)
        marks << QStringLiteral("** Duplicate Copy **");
    else if (m_modifiedOrder)
        marks << QStringLiteral("** MODIFIED ORDER **");
    if (m_paidOnline)
        marks << QStringLiteral("** Paid Online **");
    // A duplicate that was paid online has two marks, so each page takes ten items and 23 item
    // lines print on pages of 10, 10 and 3.
    const int perPage = BodyLines - static_cast<int>(marks.size());

    return WriteCopy([&](TSlipOutput &out) {
        // A copy is cut up, so WideLines itself is left as it was.
        QList<QByteArray> remaining = WideLines;
        while (!remaining.isEmpty()) {
            // With no item lines the loop never runs and no page is written.
            const QList<QByteArray> page = remaining.mid(0, perPage);
            remaining.remove(0, page.size());
            // Only the page that empties the list gets the footer; the earlier ones get the
            // continuation feeds.
            WriteWidePage(out, page, marks, remaining.isEmpty());
        }
    });
}

void TPrintInvoice::WriteWidePage(TSlipOutput &out, const QList<QByteArray> &entries, const QStringList &marks, bool last) const
{
    const TPrinterCodes &c = m_codes;
    // Whether the link's printer prints the late voucher decides both the continuation code and
    // the voucher on the last page.
    const bool lateVoucher = m_currentLink->Printer().PrintLateVoucher();
    // Every page repeats all seven header pieces, so each form starts alike.
    out.Repeat(c.LineFeed, 2) << WideHeader1;
    out.Repeat(c.LineFeed, 2) << WideHeader2 << WideHeader3 << WideHeader4 << WideHeader5 << WideHeader6 << WideHeader7;
    for (const QByteArray &entry : entries)
        out << entry;
    for (const QString &mark : marks)
        out << mark << c.LineFeed;
    // Blank lines fill the body up to BodyLines: 7 items and 2 marks add 3 feeds, keeping the
    // footer at the same place on every form.
    out.Repeat(c.LineFeed, BodyLines - static_cast<int>(entries.size() + marks.size()));
    if (!last) {
        // In place of the footer, a page that is not last feeds eight lines; with the late voucher
        // the continuation code and eight more feeds follow.
        out.Repeat(c.LineFeed, 8);
        if (lateVoucher)
            (out << FixedCodes::ContinuePageCode).Repeat(c.LineFeed, 8);
    } else {
        // The leading spaces put the amounts in the form's total column.
        out << Spaces(m_hasDiscount ? 25 : 42) << WideFooterSubtotal;
        // The business name fills the first 68 columns of the delivery line.
        out << Left(m_businessName, 68) << WideFooterDelivery << c.LineFeed;
        out << Spaces(69) << WideFooterVat;
        out << Spaces(69) << WideFooterTotal;
        if (lateVoucher)
            (out << FixedCodes::VoucherPageCode).Repeat(c.LineFeed, 3) << WideVoucher;
    }
    // A form feed ends every page, moving on to the next form of the stationery.
    out << c.FormFeed;
}
