// Kitchen labels: the rows of an invoice, the products and extras made of them, and the
// labels printed as PDF on 62 mm labels.
#include "DispatchFixture.h"
#include "DrawnFixture.h"
#include "printing/PrintLibrary.h"
#include "printing/clsPrintLabels.h"
#include "printing/modOrvikPrinters.h"
#include "support/StrictPrompts.h"

namespace {

// The dispatch's shop with label texts on its kitchen items: the Margherita and its extra
// cheese go to the kitchen, the Coke to no printer, the dip has a blank label.
class TLabelTest : public TPrintDispatchTest {
protected:
    // The base setup runs first because con and kitchenID come from it; label texts and the extra
    // printer link follow, and drawing is installed last.
    void SetUp() override
    {
        TPrintDispatchTest::SetUp();
        // Sets LabelDesc and Size for each code; CHEESE gets an empty size rather than a null one.
        for (const auto &[code, label, size] :
             {std::tuple{"MARG", "Margherita", "Large"}, {"CHEESE", "Xtra cheese", ""}, {"COKE", "Coke", "2L"}}) {
            TAdoCommand update(&con);
            update.SetCommandText(S("UPDATE Prices SET LabelDesc = :Label, Size = :Size WHERE Code = :Code"));
            update.ParamByName(S("Label")).SetString(S(label));
            update.ParamByName(S("Size")).SetString(S(size));
            update.ParamByName(S("Code")).SetString(S(code));
            update.Execute();
        }
        TAdoCommand blank(&con);
        blank.SetCommandText(S("UPDATE Prices SET LabelDesc = :Label WHERE Code = 'DIP'"));
        // The dip's label is set from NulString, and the tests expect its row to drop out of the
        // labels.
        blank.ParamByName(S("Label")).SetString(NulString());
        blank.Execute();
        // Adds one more price-to-printer link, on the kitchen printer.
        con.Exec(S("INSERT INTO PricesLinkPrinters (fkPricesID, fkPrintersID) VALUES (13, %1)").arg(kitchenID));
        SetDrawnPrinting(&drawing);
    }
    void TearDown() override
    {
        // Cleared before the base teardown, the reverse of SetUp.
        SetDrawnPrinting(nullptr);
        TPrintDispatchTest::TearDown();
    }

    // Only the device and the side-by-side flag are set.
    TLabelSettings Settings(bool sideBySide) const
    {
        TLabelSettings s;
        s.Device = S("Labels");
        s.SideBySide = sideBySide;
        return s;
    }

    TPdfShop shop;
    TSystemDrawing drawing{QStringList()};
};

// n pizzas, all Large; only the first carries two extras.
TProductsEx Products(int n)
{
    TProductsEx products;
    for (int i = 1; i <= n; ++i)
        products.append({S("Pizza %1").arg(i), i == 1 ? QStringList{S("Olives"), S("No onions")} : QStringList(), S("Large")});
    return products;
}

}  // namespace

TRELVO_ENGINE_TEST_SUITE(TLabelTest);

TEST_P(TLabelTest, TheInvoicesLabelTextsInLineOrder)
{
    TPrintLabels labels(&con, shop.printers, Settings(true));
    // One row per kitchen line in invoice order: the extra cheese row sits between the two
    // Margheritas.
    const QList<TLabelRow> rows = labels.LabelRows(Invoice);
    QStringList texts;
    for (const TLabelRow &row : rows)
        texts << row.LabelDesc + u'/' + row.Size + u'/' + row.Category;
    EXPECT_EQ(texts, (QStringList{S("Margherita/Large/PIZZA"), S("Xtra cheese//EXTRA"), S("Margherita/Large/PIZZA")}))
        << "the Coke goes to no printer and the dip's label is blank";
    // LabelRows(77) gives no rows.
    EXPECT_TRUE(labels.LabelRows(77).isEmpty());
}

TEST_P(TLabelTest, TheDispatchPrintsTheLabelsOfTheInvoice)
{
    // The device name in lower case still matches the installed Labels.
    SetTillSetting("PLABEL DEV", "labels");
    SetTillSetting("WAITER DETAILS", "1");
    modOrvikPrinters::PrintTransaction(Invoice, psInvoicePrinters, false, false, false);
    ASSERT_EQ(shop.printers.Files().size(), 1);
    shop.Keep(S("labels-dispatch"), 300);
    const TPdf pdf = shop.Last();
    ASSERT_EQ(pdf.Pages.size(), 2) << "a label each: two do not fit across 62 mm\n" << pdf.Text().toStdString();
    EXPECT_EQ(pdf.Pages[0].Text().split(u'\n'),
              (QStringList{S("Order #: 105"), S("Margherita"), S("Large"), S("Xtra cheese"), S("Item 1 of 2"), S("Wtr:Sipho Dube")}));
    EXPECT_EQ(pdf.Pages[1].Text().split(u'\n'),
              (QStringList{S("Order #: 105"), S("Margherita"), S("Large"), S("Item 2 of 2"), S("Wtr:Sipho Dube")}));
    EXPECT_NEAR(pdf.Pages[0].width, 62 * PointsPerMm, 0.5);
    // 0.6 inches is 43.2 points.
    EXPECT_NEAR(pdf.Word(S("Order"))->xMin, 0.6 * 72, 0.6) << "at the label margin";
}

TEST_P(TLabelTest, AMissingLabelPrinterIsShownAndTheDispatchGoesOn)
{
    SetTillSetting("PLABEL DEV", "Nowhere");
    TStrictPrompts prompts;
    // The prompt must match exactly and lists the shop's four printers, each followed by a
    // carriage return.
    prompts.ExpectExactMessage(mtError,
                               S("Failed to print kitchen labels\r\rReason: Failed to find the label printer [Nowhere] in the list of "
                                 "available windows printers\r\rAvailable printers are...\r\rCounter\rLabels\rOffice\rTwin\r\r\r"
                                 "Raised In: modOrvikPrinters.Print"));
    // The label failure is shown to the user but not thrown.
    EXPECT_NO_THROW(modOrvikPrinters::PrintTransaction(Invoice, psInvoicePrinters, false, false, false));
    EXPECT_EQ(Devices(ports), QStringList{S("/slips/counter")}) << "the slip was printed";
    EXPECT_TRUE(shop.printers.Files().isEmpty());
}

// The cases cover no extras, lists under the limit, and longer ones cut short and ended with
// ",..."; the single 33-character extra keeps its first 25 characters.
TEST(Labels, ExtrasFitInTwentyFiveCharacters)
{
    struct TCase {
        QStringList extras;
        const char *text;
    } cases[] = {
        {{}, ""},
        {{S("Olives")}, "Olives"},
        {{S("Olives"), S("Ham")}, "Olives,Ham"},
        {{S("Extra cheese"), S("No onions"), S("Olives")}, "Extra cheese,No onions,O,..."},
        {{S("A very long extra of thirty chars")}, "A very long extra of thir,..."},
        {{S("Twenty-four characters!!"), S("Ham"), S("Egg")}, "Twenty-four characters!!,..."},
        {{S("Anchovies"), S("Capers"), S("Garlic"), S("Chilli")}, "Anchovies,Capers,Garlic,..."},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(ExtrasText(c.extras), S(c.text)) << c.extras.join(u'|').toStdString();
}

TEST(Labels, ExtrasGoWithTheItemBeforeThem)
{
    const TProductsEx products = ProductsOf({{S("Cheese"), {}, S("EXTRA")},
                                             {S("Margherita"), S("Large"), S("PIZZA")},
                                             {S("Olives"), {}, S(" extra ")},
                                             {S("Onions"), {}, S("None")},
                                             {S("Coke"), S("2L"), S("DRINKS")}});
    ASSERT_EQ(products.size(), 3);
    // Cheese has no item before it, so it becomes an item that lists itself as its extra.
    EXPECT_EQ(products[0].LabelDesc, S("Cheese")) << "an extra with nothing before it is an item of its own";
    EXPECT_EQ(products[0].Extras, QStringList{S("Cheese")});
    // Olives, whose category " extra " differs in case and has blanks around it, and Onions, whose
    // category is None, both attach to Margherita.
    EXPECT_EQ(products[1].Extras, (QStringList{S("Olives"), S("Onions")}));
    EXPECT_TRUE(products[2].Extras.isEmpty());
}

TEST(Labels, TwoToALabelWhereTwoFit)
{
    TPdfShop shop;
    TLabelSettings settings;
    // 0.3 inches is 21.6 points. The cases below share these settings and change only the device
    // and the side-by-side flag.
    settings.Margin = 0.3;
    const QStringList pair = {S("Order #: 9 Order #: 9"), S("Pizza 1 Pizza 2"), S("Large Large"), S("Olives,No onions"),
                              S("Item 1 of 3 Item 2 of 3")};
    const QStringList single = {S("Order #: 9"), S("Pizza 1"), S("Large"), S("Olives,No onions"), S("Item 1 of 3")};
    struct TCase {
        const char *printer;
        bool sideBySide;
        int pages;
        QStringList firstPage;
    } cases[] = {
        {"Twin", true, 2, pair}, {"Twin", false, 3, single}, {"Labels", true, 3, single},  // a 62 mm label has no room for a second
    };
    // Twin takes two labels across, so three items need two pages; with side by side off, or on
    // the 62 mm Labels printer, each item gets a page.
    for (const TCase &c : cases) {
        settings.Device = S(c.printer);
        settings.SideBySide = c.sideBySide;
        TPrintLabels(nullptr, shop.printers, settings).PrintLabels(9, Products(3), QString());
        const TPdf pdf = shop.Last();
        ASSERT_EQ(pdf.Pages.size(), c.pages) << c.printer << "\n" << pdf.Text().toStdString();
        EXPECT_EQ(pdf.Pages[0].Text().split(u'\n'), c.firstPage) << c.printer;
        EXPECT_EQ(pdf.Pages.last().Text().split(u'\n').last(), S("Item 3 of 3")) << "the odd one alone";
        EXPECT_NEAR(pdf.Word(S("Order"))->xMin, 0.3 * 72, 0.6);
        if (c.pages == 2) {
            shop.Keep(S("labels-two-across"), 203);
            const TPdfPage &page = pdf.Pages[0];
            QList<double> pizzas;
            for (const TPdfWord &w : page.words)
                if (w.text == S("Pizza"))
                    pizzas << w.xMin;
            ASSERT_EQ(pizzas.size(), 2);
            // 21.6 + 320 × 72 / 203 = 21.6 + 113.5 = 135.1 points.
            EXPECT_NEAR(std::max(pizzas[0], pizzas[1]), 0.3 * 72 + 320 * 72.0 / 203, 3) << "the right item 320 dots along";
        }
    }
}

TEST(Labels, TheMissingPrinterMessageNamesTheInstalledOnes)
{
    TPdfShop shop;
    TLabelSettings settings;
    settings.Device = S("Kitchen Labels");
    TPrintLabels labels(nullptr, shop.printers, settings);
    try {
        labels.PrintLabels(9, Products(1), QString());
        FAIL() << "no error";
    } catch (const EVxException &e) {
        EXPECT_EQ(e.Message(), S("Failed to find the label printer [Kitchen Labels] in the list of available windows printers\r\r"
                                 "Available printers are...\r\rCounter\rLabels\rOffice\rTwin\r"));
    }
    // A printer folder that holds no printers.
    TPdfPrinters none(shop.dir.filePath(S("none")));
    try {
        TPrintLabels(nullptr, none, settings).PrintLabels(9, Products(1), QString());
        FAIL() << "no error";
    } catch (const EVxException &e) {
        EXPECT_TRUE(e.Message().endsWith(S("Available printers are...\r\rNo windows printers available")));
    }
    // With no products the printer is never looked up, so the empty folder raises nothing.
    EXPECT_NO_THROW(TPrintLabels(nullptr, none, settings).PrintLabels(9, {}, QString())) << "no products, no printer needed";
}
