/*
 * Maps TillsLinkPrinters rows to records and keeps them in a collection that can load every link
 * or only those of one till. Each row assigns a printer to a till, with its device, copy count,
 * report file and print options. Items are inserted while their key is below 1 and updated after
 * that. Deleting an item removes its stored row, if it has one, and also takes the item out of its
 * collection, which destroys it. The collection-wide delete relies on this and walks the items
 * backwards.
 */
#include "clsTillsLinkPrinters.h"

#include "base/modMsgDlgs.h"

using namespace RecordColumns;

// ---- TTillsLinkPrintersItem

const TColumn<TTillsLinkPrintersItem> TTillsLinkPrintersItem::Columns[] = {
    {"Copies", &TTillsLinkPrintersItem::m_copies, 0, 1},
    {"Device", &TTillsLinkPrintersItem::m_device, Trim | NulWhenBlank},
    {"DirectToPort", &TTillsLinkPrintersItem::m_directToPort},
    {"fkPrintersID", &TTillsLinkPrintersItem::m_fkPrintersID, 0, -1},
    {"fkTillsID", &TTillsLinkPrintersItem::m_fkTillsID, 0, -1},
    {"ReportFileName", &TTillsLinkPrintersItem::m_reportFileName, Trim},
    {"TillsLinkPrintersID", &TTillsLinkPrintersItem::m_tillsLinkPrintersID, Key, -1},
    {"PrintKitchenTotals", &TTillsLinkPrintersItem::m_printKitchenTotals},
    {"PrintLinePrices", &TTillsLinkPrintersItem::m_printLinePrices},
};

TTillsLinkPrintersItem::TTillsLinkPrintersItem(TRootCollection *collection) : TColumnRecord(collection, Columns)
{
    ResetFields();
}

void TTillsLinkPrintersItem::Clone(const TRootCollectionItem &)
{
    ShowInformation(QStringLiteral("TTillsLinkPrintersItem.Clone not implemented"));
}

// Both option setters mark the item modified even when the value is unchanged.
void TTillsLinkPrintersItem::SetPrintKitchenTotals(bool value)
{
    m_printKitchenTotals = value;
    SetModified(true);
}

void TTillsLinkPrintersItem::SetPrintLinePrices(bool value)
{
    m_printLinePrices = value;
    SetModified(true);
}

bool TTillsLinkPrintersItem::LoadByID(int tillsLinkPrintersID)
{
    return LoadWhere(
        {QStringLiteral("SELECT * FROM TillsLinkPrinters"), QStringLiteral("WHERE TillsLinkPrintersID = :TillsLinkPrintersID")},
        {{"TillsLinkPrintersID", tillsLinkPrintersID}});
}

int TTillsLinkPrintersItem::Delete()
{
    int rows = 0;
    // An item that was never stored deletes no row and returns 0, but it still leaves its
    // collection.
    if (m_tillsLinkPrintersID >= 1) {
        rows = DeleteWhere(QStringLiteral("DELETE FROM TillsLinkPrinters WHERE TillsLinkPrintersID = :TillsLinkPrintersID"),
                           "TillsLinkPrintersID", m_tillsLinkPrintersID);
    }
    // A standalone link belongs to whoever made it; only a collection's item can go away here.
    if (TRootCollection *owner = Collection())
        owner->RemoveAt(Index());  // destroys this item
    // Only the local count is read here, because after RemoveAt the item's members no longer
    // exist.
    return rows;
}

int TTillsLinkPrintersItem::Update()
{
    // The INSERT's trailing SELECT returns the new identity into the key, so the next Update of a
    // saved item takes the UPDATE branch.
    return InsertOrUpdate(
        m_tillsLinkPrintersID < 1,
        QStringLiteral(
            "INSERT INTO TillsLinkPrinters (Copies,Device,DirectToPort,fkPrintersID,fkTillsID,ReportFileName,PrintLinePrices,PrintKitchenTotals) "
            "VALUES (:Copies,:Device,:DirectToPort,:fkPrintersID,:fkTillsID,:ReportFileName,:PrintLinePrices,:PrintKitchenTotals) "
            "SELECT :IDField = @@Identity"),
        QStringLiteral(
            "UPDATE TillsLinkPrinters SET Copies = :Copies, Device = :Device, DirectToPort = :DirectToPort, fkPrintersID = :fkPrintersID, "
            "fkTillsID = :fkTillsID, ReportFileName = :ReportFileName, PrintLinePrices = :PrintLinePrices, "
            "PrintKitchenTotals = :PrintKitchenTotals WHERE TillsLinkPrintersID = :TillsLinkPrintersID"),
        m_tillsLinkPrintersID, TReadBack::Always);
}

// ---- TTillsLinkPrinters

TTillsLinkPrinters::TTillsLinkPrinters() : TCollectionDB([](TRootCollection *c) { return std::make_unique<TTillsLinkPrintersItem>(c); }) {}

// A caller-supplied factory builds each item, so the collection can hold items of a derived class.
TTillsLinkPrinters::TTillsLinkPrinters(ItemFactory itemClass) : TCollectionDB(std::move(itemClass)) {}

int TTillsLinkPrinters::LoadAll()
{
    return PopulateWhere(*this,
                         {QStringLiteral("SELECT * FROM TillsLinkPrinters"), QStringLiteral("ORDER BY fkTillsID ASC, fkPrintersID ASC")});
}

int TTillsLinkPrinters::LoadForTill(int tillNumber)
{
    // Links store the TillsID key, so the join to Tills lets the caller pass the till number
    // (TillID).
    return PopulateWhere(*this,
                         {QStringLiteral("SELECT TillsLinkPrinters.* FROM TillsLinkPrinters JOIN Tills ON"),
                          QStringLiteral("fkTillsID = TillsID"), QStringLiteral("WHERE Tills.TillID = :TillID")},
                         {{"TillID", tillNumber}});
}

int TTillsLinkPrinters::IndexOfPrinter(int printersID) const
{
    // A linear search that returns the first link to the printer, or -1 when there is none.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->fkPrintersID() == printersID)
            return i;
    return -1;
}

int TTillsLinkPrinters::DeleteLinksOfPrinter(int printersID)
{
    // Deletes every till's link to the printer in the database only; items already loaded in this
    // collection stay in place.
    AdoCommand.SetCommandText(QStringLiteral("DELETE FROM TillsLinkPrinters WHERE fkPrintersID = :fkPrintersID"));
    AdoCommand.ParamByName(QStringLiteral("fkPrintersID")).SetInteger(printersID);
    return ExecuteCommand();
}

int TTillsLinkPrinters::DeleteAll()
{
    int rows = 0;
    // The loop runs backwards because each Delete removes its own item. Going forwards, removing
    // item 0 would shift item 1 down to index 0, and the loop would skip it.
    for (int i = Count() - 1; i >= 0; --i)  // each link removes itself
        rows += Items(i)->Delete();
    return rows;
}
