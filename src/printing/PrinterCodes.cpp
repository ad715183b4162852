#include "PrinterCodes.h"

#include "records/cls_Printers.h"

namespace {

// The codes of each role for Epson, Posiflex and the Epson impact printers, in hexadecimal.
// Posiflex's "off" codes select its small font again; it has no highlight. The impact
// printers highlight in their second (red) ribbon colour.
struct TRoleCodes {
    QByteArray TPrinterCodes::*role;
    const char *epson, *posiflex, *impact;
};

const TRoleCodes Roles[] = {
    {&TPrinterCodes::PageLengthCode, "1B 43 24", "1B 43 24", "1B 43 24"},
    {&TPrinterCodes::LineFeed, "0A", "0A", "0A"},
    {&TPrinterCodes::Cut, "1D 56 01", "1D 56 00", "1D 56 01"},
    {&TPrinterCodes::FeedShort, "1B 4A 05", "1B 4A 05", "1B 4A 05"},
    {&TPrinterCodes::FeedLong, "1B 4A 0A", "1B 4A 0A", "1B 4A 0A"},
    {&TPrinterCodes::BoldOn, "1B 21 08", "", "1B 21 08"},
    {&TPrinterCodes::BoldOff, "1B 21 00", "", "1B 21 00"},
    {&TPrinterCodes::ItemOn, "1B 21 18", "1B 21 18", "1B 21 0C"},
    {&TPrinterCodes::ItemOff, "1B 21 00", "1B 21 01", "1B 21 00"},
    {&TPrinterCodes::SizeOn, "1B 21 1C", "1B 21 1C", "1B 21 04"},
    {&TPrinterCodes::SizeOff, "1B 21 00", "1B 21 01", "1B 21 00"},
    {&TPrinterCodes::HeaderOn, "1B 21 30", "1B 21 30", "1B 21 30"},
    {&TPrinterCodes::HeaderOff, "1B 21 00", "1B 21 01", "1B 21 00"},
    {&TPrinterCodes::OptionOn, "1B 21 0E", "1B 21 0E", "1B 21 08"},
    {&TPrinterCodes::OptionOff, "1B 21 00", "1B 21 01", "1B 21 00"},
    {&TPrinterCodes::HighlightOn, "1D 42 01", "", "1B 72 31"},
    {&TPrinterCodes::HighlightOff, "1D 42 00", "", "1B 72 00"},
    {&TPrinterCodes::FormFeed, "0C", "0C", "0C"},
    {&TPrinterCodes::Reset, "1B 40", "1B 40 1B 19 00 1B 21 01", "1B 40"},
};

}  // namespace

TPrinterCodes TPrinterCodes::ForModel(int model)
{
    TPrinterCodes codes;
    for (const TRoleCodes &r : Roles) {
        const char *hex = model == pmPosiflex ? r.posiflex : model == pmEpsonImpact ? r.impact : r.epson;
        codes.*r.role = QByteArray::fromHex(hex);
    }
    return codes;
}
