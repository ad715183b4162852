// The bytes of each slip against the files kept in tests/golden/<case>/: slip.bin as the
// printer receives it, slip.txt the outcome and a readable dump. After an intended change:
//   TRELVO_UPDATE_GOLDEN=1 build/tests/trelvo_tests --gtest_filter='SlipGolden.*'
#include "SlipFixture.h"
#include "base/clsEVxException.h"
#include "printing/EscPos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Pairs a case name with its setup. The name is also the case's folder under TRELVO_GOLDEN_DIR,
// and the setup runs on a fresh fixture before the invoice is filled and printed.
struct TSlipCase {
    const char *name;
    std::function<void(TSlipFixture &)> arrange;
};

TPrintLine Child(TSlipFixture &f, const char *description, int picklist = -1, double quantity = 1)
{
    // Only a positive picklist passes -1 as the last argument; the default of -1 and an explicit 0
    // both pass 0. So "Thin base" (picklist 7) and "Half and half" (picklist -1) differ in that
    // argument too.
    TPrintLine l = f.Line(quantity, QString(), QString::fromLatin1(description), QStringLiteral("OPTION"), "0.00", picklist > 0 ? -1 : 0);
    l.PicklistID = picklist;
    return l;
}

// The kitchen's lines of an order with extended kitchen slips: mains of each length, a
// pick-list choice, child lines, an extra and a none.
void KitchenLines(TSlipFixture &f)
{
    // The whole list is replaced, so any lines the fixture started with are dropped.
    f.lines = {
        f.Line(1, QStringLiteral("Large"), QStringLiteral("Margherita"), QStringLiteral("PIZZA"), "92.50"),
        Child(f, "Thin base", 7),
        f.Line(1, QString(), QStringLiteral("Extra cheese"), QStringLiteral("Extra"), "12.90", 0),
        f.Line(1, QString(), QStringLiteral("Onions"), QStringLiteral("None"), "0.00", 0),
        f.Line(2, QStringLiteral("Med"), QStringLiteral("Chicken Tikka Masala Pizza"), QStringLiteral("PIZZA"), "99.00"),
        f.Line(1, QStringLiteral("Large"), QStringLiteral("Butter Chicken Masala Pizza!"), QStringLiteral("PIZZA"), "109.00"),
        Child(f, "Half and half with the Four Seasons toppings", -1, 2),
        f.Line(12, QString(), QStringLiteral("Peri-peri wings, extra hot, with a blue cheese dip on the side"), QStringLiteral("STARTER"),
               "7.50"),
    };
}

// Thirteen lines for the wide continuous stationery.
void ThirteenLines(TSlipFixture &f)
{
    // Cleared first so that exactly thirteen lines remain. Quantities cycle through i % 3 + 1: i =
    // 1 gives 2, i = 2 gives 3, i = 3 gives 1.
    f.lines.clear();
    for (int i = 1; i <= 13; ++i)
        f.lines.append(
            f.Line(i % 3 + 1, QStringLiteral("Reg"), QStringLiteral("Menu item number %1").arg(i), QStringLiteral("MAINS"), "45.00"));
    f.link.Printer().SetType(ptWide);
    f.link.Printer().SetPrintLateVoucher(true);
}

// New-only printing: the pizza is new, the wings were changed, the rest was printed before.
void NewOnly(TSlipFixture &f)
{
    f.Production();
    f.settings.NewItemsOnly = true;
    // Every line is first marked as printed before; then only index 0 is new. Index 3 is marked
    // modified and index 4 gets the kitchen printer added, so f.lines needs at least five lines
    // here.
    for (TPrintLine &l : f.lines)
        l.IsNew = false;
    f.lines[0].IsNew = true;
    f.lines[3].Modified = true;
    f.lines[4].Printers.append(&f.kitchen);
}

// Each name must match exactly one folder of golden files; FoldersAreTheCases checks both
// directions. The empty setup of the first case prints with the fixture as it comes.
const TSlipCase Cases[] = {
    {"narrow-epson-invoice", [](TSlipFixture &) {}},
    {"narrow-posiflex-counter-two-copies",
     [](TSlipFixture &f) {
         f.link.Printer().SetModel(pmPosiflex);
         f.link.SetCopies(2);
         f.document = [](TPrintInvoice &d) { d.SetTransType(ttCounter); };
     }},
    {"narrow-epson-impact-model", [](TSlipFixture &f) { f.link.Printer().SetModel(pmEpsonImpact); }},
    {"narrow-starpos-model", [](TSlipFixture &f) { f.link.Printer().SetModel(pmStarposTSP700); }},
    {"impact-invoice",
     [](TSlipFixture &f) {
         f.link.Printer().SetType(ptImpactNarrow);
         f.link.Printer().SetModel(pmEpsonImpact);
         f.document = [](TPrintInvoice &d) { d.SetDuplicate(true); };
     }},
    {"impact-production-extended",
     [](TSlipFixture &f) {
         f.Production(ptImpactNarrow, pmEpsonImpact);
         f.link.Printer().SetExtendedProductionSlip(true);
         KitchenLines(f);
     }},
    {"impact-production-prices",
     [](TSlipFixture &f) {
         f.Production(ptImpactNarrow, pmEpsonImpact);
         f.link.SetPrintLinePrices(true);
         f.link.SetPrintKitchenTotals(true);
         KitchenLines(f);
     }},
    {"narrow-production-extended",
     [](TSlipFixture &f) {
         f.Production();
         f.link.Printer().SetExtendedProductionSlip(true);
         KitchenLines(f);
         // The document hook is handed the TPrintInvoice; this case sets only the modified-order
         // flag on it.
         f.document = [](TPrintInvoice &d) { d.SetModifiedOrder(true); };
     }},
    {"narrow-production-extended-prices",
     [](TSlipFixture &f) {
         f.Production();
         f.link.Printer().SetExtendedProductionSlip(true);
         f.link.SetPrintLinePrices(true);
         KitchenLines(f);
         f.document = [](TPrintInvoice &d) { d.SetNotAllPrinted(true); };
     }},
    {"narrow-production-plain-no-customer",
     [](TSlipFixture &f) {
         f.Production();
         f.settings.ExtendKitchenSlip = false;
     }},
    {"narrow-production-new-only", NewOnly},
    {"narrow-production-new-only-reprint",
     [](TSlipFixture &f) {
         // Builds on NewOnly, so this golden and "narrow-production-new-only" differ only by the
         // reprint flag.
         NewOnly(f);
         f.document = [](TPrintInvoice &d) { d.SetReprint(true); };
     }},
    {"narrow-table-waiter",
     [](TSlipFixture &f) {
         f.settings.WaiterDetails = true;
         f.settings.GratuityLine = true;
         f.document = [](TPrintInvoice &d) {
             d.SetTransType(ttTable);
             // The spaces around the table number are part of the value, so the golden records how
             // the slip lays them out.
             d.SetTableNumber(QStringLiteral(" 12 "));
             d.SetWaiterName(QStringLiteral("Sipho Dube"));
             d.SetChange(Currency());
         };
     }},
    {"narrow-delivery-discount-change",
     [](TSlipFixture &f) {
         f.document = [](TPrintInvoice &d) {
             // The figures agree with each other: 10% of 185.40 is 18.54, and 185.40 - 18.54 =
             // 166.86. Then 1200.00 tendered less 166.86 leaves 1033.14 change.
             d.SetSubtotal(Rand("185.40"));
             d.SetDiscountAmount(Rand("18.54"));
             d.SetDiscountDescription(QStringLiteral(" Loyalty 10% "));
             d.SetHasDiscount(true);
             d.SetTotal(Rand("166.86"));
             d.SetTendered(Rand("1200.00"));
             d.SetChange(Rand("1033.14"));
             d.SetPaidOnline(true);
         };
     }},
    {"narrow-delivery-free-gratuity",
     [](TSlipFixture &f) {
         f.settings.GratuityLine = true;
         f.document = [](TPrintInvoice &d) {
             // A zero delivery charge and zero change, as Currency() values.
             d.SetDeliveryCharge(Currency());
             d.SetChange(Currency());
         };
     }},
    {"narrow-pbaka-width-and-footer",
     [](TSlipFixture &f) {
         f.settings.PbakaWidth = 20;
         f.settings.PbakaFooterLines = 3;
     }},
    {"wide-layout0-thirteen-lines", ThirteenLines},
    {"wide-layout1-marks-vat-exclusive",
     [](TSlipFixture &f) {
         ThirteenLines(f);
         // ThirteenLines and then removeLast, so this case prints twelve lines.
         f.lines.removeLast();
         f.settings.WideFormat = 1;
         f.settings.VatExOnInvoice = true;
         f.document = [](TPrintInvoice &d) {
             d.SetDuplicate(true);
             d.SetPaidOnline(true);
             d.SetHasDiscount(true);
         };
     }},
    {"wide-format-2-prepares-nothing",
     [](TSlipFixture &f) {
         ThirteenLines(f);
         f.settings.WideFormat = 2;
         f.link.SetCopies(2);
     }},
    {"lpt1-rule",
     [](TSlipFixture &f) {
         f.link.SetDevice(QStringLiteral("LPT1"));
         f.link.SetDirectToPort(false);
     }},
    {"nothing-printable",
     [](TSlipFixture &f) {
         // Every line is hidden from the invoice and its total is zeroed.
         for (TPrintLine &l : f.lines) {
             l.NoInvPrint = true;
             l.LineTotal = Currency();
         }
     }},
    {"blank-device", [](TSlipFixture &f) { f.link.SetDevice(QString()); }},
    {"type-none-direct", [](TSlipFixture &f) { f.link.Printer().SetType(ptNone); }},
};

QString GoldenDir(const char *name)
{
    // TRELVO_GOLDEN_DIR must be a string literal for this concatenation to compile. For example,
    // "lpt1-rule" becomes "<golden dir>/lpt1-rule".
    return QStringLiteral(TRELVO_GOLDEN_DIR "/") + QString::fromLatin1(name);
}

// What a case produced, as text: the result or the error, the jobs, and the bytes.
QString Outcome(const TCapturingPorts &ports, const QString &result)
{
    // The first line is the result. Then comes one line per job, such as `job on "LPT1": 120
    // bytes, not closed`. Last is a "----" line followed by the EscPos dump of all captured bytes.
    QString text = result + u'\n';
    for (const TCapturingPorts::TJob &job : ports.Jobs)
        text += QStringLiteral("job on \"%1\": %2 bytes%3\n")
                    .arg(job.device)
                    .arg(job.bytes.size())
                    .arg(job.closed ? QString() : QStringLiteral(", not closed"));
    return text + QStringLiteral("----\n") + EscPos::Dump(ports.AllBytes()) + u'\n';
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, so a missing slip.bin fails the byte
    // comparison instead of throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    // mkpath creates the case folder the first time a new case is written.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // An ASSERT in a void helper returns only from WriteFile, so an update run goes on to the next
    // case after a failed open.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

}  // namespace

TEST(SlipGolden, EveryCaseMatchesItsFiles)
{
    const TFixedLocale locale;
    // Any non-empty value switches the test from comparing to rewriting both files of every case.
    const bool update = !qEnvironmentVariableIsEmpty("TRELVO_UPDATE_GOLDEN");
    for (const TSlipCase &c : Cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh fixture, so one case's setup cannot carry into the next.
        TSlipFixture f;
        c.arrange(f);
        TPrintInvoice doc(f.settings);
        f.Fill(doc);
        // The ports object exists before Print and is read after it; its Jobs and AllBytes feed
        // both files.
        TCapturingPorts ports;
        QString result;
        // A thrown exception becomes an "error: " result line, so a failing case still has golden
        // text and the loop continues.
        try {
            result = doc.Print(f.link) ? QStringLiteral("printed") : QStringLiteral("not printed");
        } catch (const std::exception &e) {
            result = QStringLiteral("error: ") + ExceptionMessage(e);
        }
        const QByteArray bytes = ports.AllBytes();
        const QByteArray text = Outcome(ports, result).toUtf8();
        const QString dir = GoldenDir(c.name);
        if (update) {
            WriteFile(dir + QStringLiteral("/slip.bin"), bytes);
            WriteFile(dir + QStringLiteral("/slip.txt"), text);
            continue;
        }
        // ASSERT returns from the whole test, so one case without files stops the comparison of
        // all later cases.
        ASSERT_TRUE(QFile::exists(dir + QStringLiteral("/slip.txt"))) << "no golden files; run with TRELVO_UPDATE_GOLDEN=1";
        // The text is compared first, as strings, so a mismatch shows the readable dump before the
        // raw bytes.
        EXPECT_EQ(QString::fromUtf8(text), QString::fromUtf8(ReadFile(dir + QStringLiteral("/slip.txt"))));
        EXPECT_EQ(bytes, ReadFile(dir + QStringLiteral("/slip.bin")));
    }
}

// Each golden case has its folder, and each folder its case, so a renamed case leaves no
// stale files behind.
TEST(SlipGolden, FoldersAreTheCases)
{
    QStringList cases;
    for (const TSlipCase &c : Cases)
        cases << QString::fromLatin1(c.name);
    QStringList folders = QDir(QStringLiteral(TRELVO_GOLDEN_DIR)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Both lists are sorted so that order does not matter. A duplicate case name would appear
    // twice in cases and fail to match its single folder.
    cases.sort();
    folders.sort();
    EXPECT_EQ(folders, cases);
}
