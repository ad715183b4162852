/*
 * Draws a customer's invoice slip through a printer driver, with the print object's fonts, lines
 * and bitmaps instead of printer codes. Print finds the link's device among the given printers,
 * opens a job, wraps its QPrinter in a TPrintObject for the length of the drawing and submits the
 * job only after Finish. Draw sets the area and width, loads the header, footer, coupon and survey
 * pictures, then calls the title, customer, item and totals sections in that order. Through all of
 * them m_lines counts roughly how many lines the current page holds, and ContinuationBreak starts
 * a new page when that count plus the room still needed would pass PageLines.
 */
#include "WindowsDriverSlip.h"

#include "SlipText.h"
#include "SystemPrinters.h"
#include "base/clsEVxException.h"
#include "base/modUtils.h"
#include "clsPrintInvoice.h"
#include "clsPrintObject.h"

#include <cmath>

namespace {

const QString SlipFont = QStringLiteral("Arial Narrow");
// The page holds 58 lines; 12 are kept for the totals below the items.
constexpr int PageLines = 58;
// The room the totals need below the items, reserved in the page checks, since DrawTotals itself
// adds nothing to m_lines.
constexpr int TotalsLines = 12;
// Once the items leave too little room, the page counts as full only from this many lines on.
constexpr int FullFrom = 46;
// A picture counts one line for each 40 dots of its height.
constexpr double DotsPerLine = 40.0;
constexpr double PictureGap = 0.3;  // inches above the footer, survey and coupon

}  // namespace

// The printers and image folders are kept for each Print; the document is held by reference and
// must outlive this object.
TWindowsDriverSlip::TWindowsDriverSlip(const TPrintInvoice &doc, TSystemPrinters &printers, QStringList imageFolders)
    : m_doc(doc), m_printers(printers), m_imageFolders(std::move(imageFolders))
{
}

bool TWindowsDriverSlip::Print()
{
    // Without a current link the device is empty, which Find never matches, so the slip fails with
    // the not-found error.
    const QString device = m_doc.CurrentLink() ? TrimBlanks(m_doc.CurrentLink()->Device()) : QString();
    const QString printer = m_printers.Find(device);
    if (printer.isEmpty())
        throw EVxException(QStringLiteral("Could not find the printer [") + device + u']',
                           QStringLiteral("TPrintInvoice.PrintWithWindowsDriver"));
    const std::unique_ptr<TPrinterJob> job = m_printers.Open(printer, QStringLiteral("Invoice No: ") + m_doc.InvoiceNumber());
    TPrintObject po(job->Printer());
    // m_po points at the local print object only while drawing; every section method goes through
    // it.
    m_po = &po;
    // The page counters are reset on each Print, so one object can print again.
    m_lines = 0;
    m_page = 1;
    m_pageFull = false;
    // Submit comes only after Finish has closed the drawing; an exception before it drops the job,
    // which then prints nothing.
    po.Start();
    Draw();
    po.Finish();
    m_po = nullptr;
    job->Submit();
    return true;
}

TWindowsDriverSlip::TPicture TWindowsDriverSlip::Picture(const QString &name) const
{
    TPicture picture;
    const QString file = FindImage(name, m_imageFolders);
    // A missing file, an image that will not load or one of zero width gives an empty picture.
    if (file.isEmpty() || !picture.image.load(file) || picture.image.width() <= 0)
        return {};
    // The picture is scaled to the slip width keeping its shape, then counted in 40-dot lines: a
    // 600 by 300 image on a 576-dot slip is 288 dots high and lround(288 / 40) = 7 lines.
    picture.height = static_cast<int>(std::lround(static_cast<double>(picture.image.height()) * m_width / picture.image.width()));
    picture.lines = static_cast<int>(std::lround(picture.height / DotsPerLine));
    return picture;
}

void TWindowsDriverSlip::Draw()
{
    const TSlipSettings &settings = m_doc.Settings();
    // Auto paging is off, so new pages come only from ContinuationBreak.
    m_po->SetMargins(0, 0, 0, 0);
    m_po->SetDetailArea(0, 30);
    m_po->SetAutoPaging(false);
    Font(11);
    int printable = 0, height = 0, top = 0, bottom = 0, right = 0, left = 0;
    m_po->GetPrintableArea(printable, height);
    m_po->GetGutters(top, bottom, right, left);
    // A FrontWidth setting fixes the slip width in dots; otherwise it is the printable width less
    // the left gutter.
    m_width = settings.FrontWidth > 0 ? settings.FrontWidth : printable - left;

    // The special header is for orders from a total on; without its picture there is none.
    const bool special = settings.AltImage && m_doc.Total() >= settings.AltImageMin;
    // The special header is chosen only for a total at or above AltImageMin; if its file is
    // missing no header is drawn, not the ordinary one.
    m_header = Picture(special ? QStringLiteral("SpecialHeader1.bmp") : QStringLiteral("Header.bmp"));
    m_footer = Picture(QStringLiteral("Footer.bmp"));
    // A blank coupon name gives no coupon without searching the folders.
    m_coupon = m_doc.CouponFileName().trimmed().isEmpty() ? TPicture() : Picture(m_doc.CouponFileName());
    m_survey = Picture(QStringLiteral("Survey.bmp"));
    // The page count starts with the header's lines before the header is drawn.
    m_lines = m_header.lines;

    m_po->GotoDetailTop();
    if (m_header.Present()) {
        DrawPicture(m_header);
        Font(16, fsBold);
        // The Y position steps back one line at the title font, pulling the title up against the
        // picture.
        m_po->SetY(m_po->GetY() - m_po->LineHeight());  // the title just below the picture
    }
    DrawTitle();
    DrawCustomer();
    DrawLines();
    DrawTotals();

    const bool production = m_doc.IsProductionPrinter();
    // The footer picture and the repeated order title are only for delivery slips not going to a
    // production printer.
    if (!production && m_doc.TransType() == ttDelivery) {
        m_po->SetY(m_po->GetY() + PictureGap);
        if (m_footer.Present()) {
            // Drawing a picture does not add to m_lines, so each check adds this picture's lines
            // and those of the pictures before it in this order, drawn or not, and breaks the page
            // before the picture.
            if (m_lines + m_footer.lines > PageLines)
                ContinuationBreak();
            DrawPicture(m_footer);
        }
        Font(14, fsBold);
        Centred(OrderTitle());
    }
    if (settings.PrintSurvey && !production && m_survey.Present()) {
        m_po->SetY(m_po->GetY() + PictureGap);
        if (m_lines + m_footer.lines + m_survey.lines > PageLines)
            ContinuationBreak();
        DrawPicture(m_survey);
    }
    if (m_coupon.Present()) {
        // The coupon's page check comes before its gap, unlike the survey's.
        if (m_lines + m_footer.lines + m_survey.lines + m_coupon.lines > PageLines)
            ContinuationBreak();
        m_po->SetY(m_po->GetY() + PictureGap);
        DrawPicture(m_coupon);
    }
    // Paper to feed past the cutter of a roll printer set to its own width.
    if (settings.FrontWidth > 0)
        for (int i = 0; i < 7; ++i)
            Line(QStringLiteral(" "));
}

void TWindowsDriverSlip::DrawTitle()
{
    Font(16, fsBold);
    Centred(m_doc.BusinessName());
    // The title sections add to m_lines by hand: a blank line and a pair count as two.
    m_lines += 2;
    Font(12, fsBold);
    Line(QString());
    Pair(m_doc.BranchName(), QStringLiteral("Tel: ") + m_doc.PhoneNumber());
    m_lines += 2;
    Font(10);
    Line(QString());
    Pair(QStringLiteral("Vat #: ") + m_doc.VatNumber(), QStringLiteral("Invoice #: ") + m_doc.InvoiceNumber());
    m_lines += 2;
    // The first call of Marks can show "Invoice Copy" on a reprint; the later call after the
    // cashier shows the duplicate mark instead.
    Marks(true);
    Font(10);

    Font(14, fsBold);
    Centred(OrderTitle());
    m_lines += 1;
    // The waiter's name is shown only on table orders, when the setting is on and a name is known.
    if (m_doc.Settings().WaiterDetails && m_doc.TransType() == ttTable && !m_doc.WaiterName().isEmpty()) {
        Font(12);
        Line(QString());
        Line(QStringLiteral("Your waiter: ") + m_doc.WaiterName());
        m_lines += 2;
    }
    Font(11, fsItalic);
    Line(m_doc.StoreMessage());
    m_lines += 1;
    Font(11);
    Pair(QStringLiteral("Date: ") + m_doc.DateText(), QStringLiteral("Time : ") + m_doc.TimeText());
    m_lines += 1;
    // Table orders add the order number beside the off code; the others show the off code alone,
    // and both count one line.
    if (m_doc.TransType() == ttTable)
        Pair(QStringLiteral("Off Code: ") + m_doc.OffCode(), QStringLiteral("Order #: ") + m_doc.OrderNumber());
    else
        Line(QStringLiteral("Off Code: ") + m_doc.OffCode());
    m_lines += 1;
    Pair(QStringLiteral("Cashier : ") + m_doc.CashierName(), QString());
    m_lines += 1;
    Marks(false);
    Font(11);
    Separator();
    m_lines += 1;
}

void TWindowsDriverSlip::DrawCustomer()
{
    const quint8 type = m_doc.TransType();
    if (!m_doc.CustomerName().isEmpty()) {
        Line(m_doc.CustomerName());
        m_lines += 1;
    }
    // The address block is for every type but counter and table.
    if (type != ttCounter && type != ttTable) {
        for (const QString &field : {m_doc.CustomerFlat(), m_doc.CustomerAddress2(), m_doc.CustomerStreet(), m_doc.CustomerSuburb(),
                                     m_doc.CustomerTelephone(), m_doc.CustomerCell()})
            if (!field.isEmpty()) {
                Line(field);
                m_lines += 1;
            }
        // Map reference, delivery message and description are drawn in their own fonts, restored
        // afterwards, and are not added to m_lines.
        m_po->SaveFont();
        if (!m_doc.MapReference().isEmpty()) {
            Font(12, fsBold);
            Centred(QStringLiteral("Map Ref: ") + m_doc.MapReference());
        }
        if (type == ttDelivery && !m_doc.DeliveryMessage().isEmpty()) {
            Font(11, fsItalic);
            Line(m_doc.DeliveryMessage());
        }
        // A long description is split into pieces that fit the slip width, one line each.
        if (!m_doc.CustomerDescription().isEmpty()) {
            Font(12, fsItalic);
            for (const QString &piece : m_po->SplitToWidth(m_doc.CustomerDescription(), m_width))
                Pair(piece, QString());
        }
        m_po->RestoreFont();
    }
    Font(11);
    Marks(false);
    Font(11);
    // The separator follows only when something was printed above it, but the line is counted
    // either way.
    if (!m_doc.CustomerName().isEmpty() || (type != ttCounter && type != ttTable))
        Separator();
    m_lines += 1;
}

void TWindowsDriverSlip::DrawLines()
{
    const TLineitem &lines = m_doc.Lines;
    const int last = lines.Count() - 1;
    // Grouping is decided by the first item alone: a positive group number there turns on group
    // subtotals for the whole list.
    const bool grouped = lines.Count() > 0 && lines.Items(0)->Grouping > 0;
    int group = grouped ? lines.Items(0)->Grouping : 0;
    Currency sum;
    // A group subtotal is drawn in a bold font of its own and counts one line; the item font is
    // restored afterwards.
    const auto subtotal = [&] {
        m_po->SaveFont();
        Font(12, fsBold);
        Pair(QStringLiteral("SubTotal ") + QString::number(group), SlipText::Money(sum));
        m_lines += 1;
        m_po->RestoreFont();
    };
    Font(10);
    for (int i = 0; i <= last; ++i) {
        const TLineitemItem &line = *lines.Items(i);
        if (!m_doc.IsLinePrintable(line))
            continue;
        // Room is checked before each item against the pictures and totals still to come: with a
        // footer of 5 lines and a survey of 3, 40 lines give 40+5+0+3+12 = 60 > 58, yet the page
        // is not full until 46 lines.
        if (m_lines + m_footer.lines + m_coupon.lines + m_survey.lines + TotalsLines > PageLines)
            m_pageFull = m_lines >= FullFrom;
        // No break comes before the first or the last item, so a last item never starts a page
        // alone; the indexes count skipped lines too.
        if (m_pageFull && i != 0 && i != last)
            ContinuationBreak();
        if (grouped && line.Grouping != group) {
            // A group whose sum is zero or below gets no subtotal before the next group starts.
            if (sum > Currency())
                subtotal();
            sum = Currency();
            group = line.Grouping;
        }
        DrawLine(line);
        if (grouped)
            sum = sum + line.LineTotal();
    }
    // The last group gets its subtotal only when its number is above 1, so a list all in group 1
    // shows none.
    if (grouped && group > 1)
        subtotal();
}

void TWindowsDriverSlip::DrawLine(const TLineitemItem &line)
{
    // The category is compared trimmed and in capitals, so "extra " counts as EXTRA.
    const QString category = line.CategoryDescription.trimmed().toUpper();
    const QString quantity = SlipText::Quantity(line.Quantity());
    // The options of an item show their amount as a plain number.
    const QString plain = SlipText::Quantity(line.LineTotal().ToDouble());
    // Options are indented under their item, with + for an extra and - for a removed part, and no
    // size.
    if (category == QLatin1String("EXTRA")) {
        Pair(quantity + QStringLiteral("      + ") + line.ItemDesc, plain);
    } else if (category == QLatin1String("NONE")) {
        Pair(quantity + QStringLiteral("      - ") + line.ItemDesc, plain);
    } else {
        // A deleted line, status D, is drawn in italics and the font set back after it.
        const bool deleted = line.Status == QLatin1String("D");
        if (deleted)
            Font(10, fsItalic);
        Pair(quantity + u' ' + line.Size + u' ' + line.ItemDesc, SlipText::Money(line.LineTotal()));
        if (deleted)
            Font(10);
    }
    m_lines += 1;
}

void TWindowsDriverSlip::DrawTotals()
{
    // This check leaves out the coupon, unlike the item check.
    if (m_lines + m_footer.lines + m_survey.lines + TotalsLines > PageLines)
        ContinuationBreak();
    if (m_doc.NotAllPrinted())
        Centred(QStringLiteral("* Not all items have been printed *"));
    if (!m_doc.InvoiceNote().isEmpty()) {
        Line(QString());
        Font(12, fsItalic);
        for (const QString &piece : m_po->SplitToWidth(m_doc.InvoiceNote(), m_width))
            Pair(piece, QString());
    }
    Font(11);
    Separator();
    Pair(QStringLiteral("VAT Included"), m_doc.VatText());
    const quint8 type = m_doc.TransType();
    if (type == ttDelivery)
        Pair(QStringLiteral("Delivery Charge Incl"), m_doc.DeliveryChargeText());
    // The subtotal and discount lines show only for a positive discount.
    if (m_doc.DiscountAmount() > Currency()) {
        Pair(QStringLiteral("SUBTOTAL"), m_doc.SubtotalText());
        Pair(QStringLiteral("- Invoice Discount"), SlipText::Money(m_doc.DiscountAmount()));
        Pair(QStringLiteral("  ") + m_doc.DiscountDescription(), QString());
    }
    Font(14, fsBold);
    Pair(QStringLiteral("TOTAL"), m_doc.TotalText());
    Font(11);
    const auto tenderedAndChange = [&] {
        Pair(QStringLiteral("Tendered"), m_doc.TenderedText());
        Pair(QStringLiteral("Change"), m_doc.ChangeText());
    };
    // Delivery and table orders show tendered and change only with change due; otherwise the
    // setting can give blank lines for a gratuity and grand total written by hand.
    if (type == ttDelivery || type == ttTable) {
        if (m_doc.ChangeAmount() > 0) {
            tenderedAndChange();
        } else if (m_doc.Settings().GratuityLine) {
            Font(12, fsBold);
            Line(QString());
            Pair(QStringLiteral("Gratuity"), QStringLiteral("_____________________"));
            Line(QString());
            Pair(QStringLiteral("GRAND TOTAL"), QStringLiteral("_____________________"));
        }
    } else {
        tenderedAndChange();
    }
}

void TWindowsDriverSlip::DrawPicture(const TPicture &picture)
{
    int top = 0, bottom = 0, right = 0, left = 0;
    m_po->GetGutters(top, bottom, right, left);
    // The picture goes at the current position measured from below the top gutter, never above the
    // page top.
    const int row = std::max(0, m_po->CurrentYPixels() - top);
    // It starts one dot in and is m_width - 1 wide, at the height worked out in Picture.
    m_po->DrawBitmap(QRect(1, row, m_width - 1, picture.height), picture.image);
}

void TWindowsDriverSlip::Marks(bool first)
{
    if (m_doc.Reprint() || m_doc.Duplicate()) {
        Font(12, fsBold);
        // A reprint that is not a duplicate reads Invoice Copy only at the first mark; any
        // duplicate, and the later mark of a reprint, read Duplicate Copy.
        Centred(first && !m_doc.Duplicate() ? QStringLiteral("Invoice Copy") : QStringLiteral("** Duplicate Copy **"));
        m_lines += 1;
    } else if (m_doc.ModifiedOrder()) {
        Font(12, fsBold);
        Centred(QStringLiteral("** MODIFIED ORDER **"));
        m_lines += 1;
    }
    if (m_doc.PaidOnline()) {
        Font(12, fsBold);
        Centred(QStringLiteral("** Paid Online **"));
        m_lines += 1;
    }
}

QString TWindowsDriverSlip::OrderTitle() const
{
    // Table orders are titled by table number, the others by transaction type name and order
    // number.
    if (m_doc.TransType() == ttTable)
        return QStringLiteral(" Table: ") + m_doc.TableNumber();
    return m_doc.TransTypeName() + QStringLiteral(" Order # ") + m_doc.OrderNumber();
}

void TWindowsDriverSlip::Font(double size, int style)
{
    m_po->SetFont(SlipFont, size, style);
}

void TWindowsDriverSlip::Line(const QString &text)
{
    m_po->WriteLine(text, 0, -1);
}

void TWindowsDriverSlip::Centred(const QString &text)
{
    // With a set slip width the text is centred within it; otherwise across the page.
    if (m_doc.Settings().FrontWidth > 0)
        m_po->WriteCenteredInWidth(text, m_width, -1);
    else
        m_po->WriteLineCentered(text, -1);
}

void TWindowsDriverSlip::Pair(const QString &left, const QString &right)
{
    Line(m_po->JustifyPair(left, right, m_width));
}

void TWindowsDriverSlip::Separator()
{
    // Cut to the slip's width, so that it ends where the amounts do.
    const QString rule(m_doc.Settings().FrontWidth != 0 ? 40 : 42, u'_');
    // The rule is 40 underscores with a set slip width and 42 otherwise, before the cut.
    Line(m_po->SplitToWidth(rule, m_width).first());
}

void TWindowsDriverSlip::ContinuationBreak()
{
    Line(QString());
    Line(QStringLiteral("Continued on page ") + QString::number(m_page + 1));
    m_po->NewPage();
    // The count restarts for the new page; the page-number line and the blank line below make it
    // 2.
    m_lines = 0;
    ++m_page;
    Pair(QStringLiteral("Invoice #: ") + m_doc.InvoiceNumber(), QStringLiteral("Page #") + QString::number(m_page));
    Line(QString());
    m_lines = 2;
    m_pageFull = false;
}
