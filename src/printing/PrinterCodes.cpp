#include "PrinterCodes.h"

#include "records/cls_Printers.h"

namespace {

QByteArray Bytes(std::initializer_list<unsigned char> bytes)
{
    QByteArray out;
    for (unsigned char b : bytes)
        out.append(static_cast<char>(b));
    return out;
}

TPrinterCodes Common()
{
    TPrinterCodes c;
    c.PageLengthCode = Bytes({0x1B, 0x43, 0x24});
    c.LineFeed = Bytes({0x0A});
    c.FeedShort = Bytes({0x1B, 0x4A, 0x05});
    c.FeedLong = Bytes({0x1B, 0x4A, 0x0A});
    c.FormFeed = Bytes({0x0C});
    return c;
}

TPrinterCodes Epson()
{
    TPrinterCodes c = Common();
    c.Cut = Bytes({0x1D, 0x56, 0x01});
    c.BoldOn = Bytes({0x1B, 0x21, 0x08});
    c.BoldOff = Bytes({0x1B, 0x21, 0x00});
    c.ItemOn = Bytes({0x1B, 0x21, 0x18});
    c.ItemOff = Bytes({0x1B, 0x21, 0x00});
    c.SizeOn = Bytes({0x1B, 0x21, 0x1C});
    c.SizeOff = Bytes({0x1B, 0x21, 0x00});
    c.HeaderOn = Bytes({0x1B, 0x21, 0x30});
    c.HeaderOff = Bytes({0x1B, 0x21, 0x00});
    c.OptionOn = Bytes({0x1B, 0x21, 0x0E});
    c.OptionOff = Bytes({0x1B, 0x21, 0x00});
    c.HighlightOn = Bytes({0x1D, 0x42, 0x01});
    c.HighlightOff = Bytes({0x1D, 0x42, 0x00});
    c.Reset = Bytes({0x1B, 0x40});
    return c;
}

// Its "off" codes select the small font again; it has no highlight.
TPrinterCodes Posiflex()
{
    TPrinterCodes c = Common();
    c.Cut = Bytes({0x1D, 0x56, 0x00});
    c.ItemOn = Bytes({0x1B, 0x21, 0x18});
    c.ItemOff = Bytes({0x1B, 0x21, 0x01});
    c.SizeOn = Bytes({0x1B, 0x21, 0x1C});
    c.SizeOff = Bytes({0x1B, 0x21, 0x01});
    c.HeaderOn = Bytes({0x1B, 0x21, 0x30});
    c.HeaderOff = Bytes({0x1B, 0x21, 0x01});
    c.OptionOn = Bytes({0x1B, 0x21, 0x0E});
    c.OptionOff = Bytes({0x1B, 0x21, 0x01});
    c.Reset = Bytes({0x1B, 0x40, 0x1B, 0x19, 0x00, 0x1B, 0x21, 0x01});
    return c;
}

// Highlight is the second (red) ribbon colour.
TPrinterCodes EpsonImpact()
{
    TPrinterCodes c = Epson();
    c.ItemOn = Bytes({0x1B, 0x21, 0x0C});
    c.SizeOn = Bytes({0x1B, 0x21, 0x04});
    c.OptionOn = Bytes({0x1B, 0x21, 0x08});
    c.HighlightOn = Bytes({0x1B, 0x72, 0x31});
    c.HighlightOff = Bytes({0x1B, 0x72, 0x00});
    return c;
}

} // namespace

TPrinterCodes TPrinterCodes::ForModel(int model)
{
    switch (model) {
    case pmPosiflex: return Posiflex();
    case pmEpsonImpact: return EpsonImpact();
    default: return Epson();
    }
}
