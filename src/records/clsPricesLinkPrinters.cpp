/*
 * Maps rows of PricesLinkPrinters, each pairing a fkPricesID with a fkPrintersID, to records
 * through a column table. A collection can load every row, or only the rows reached from the
 * priced items on one invoice. An item is written by INSERT while its key is below 1 and by UPDATE
 * after that. Deleting an item needs a key above 0.
 */
#include "clsPricesLinkPrinters.h"

#include "base/clsEVxException.h"

using namespace RecordColumns;

const TColumn<TPricesLinkPrintersItem> TPricesLinkPrintersItem::Columns[] = {
    {"fkPricesID", &TPricesLinkPrintersItem::m_fkPricesID, 0, -1},
    {"fkPrintersID", &TPricesLinkPrintersItem::m_fkPrintersID, 0, -1},
    {"PricesLinkPrintersID", &TPricesLinkPrintersItem::m_pricesLinkPrintersID, Key, -1},
};

TPricesLinkPrintersItem::TPricesLinkPrintersItem(TRootCollection *collection) : TColumnRecord(collection, Columns)
{
    ResetFields();
}

bool TPricesLinkPrintersItem::LoadByID(int pricesLinkPrintersID)
{
    return LoadWhere(
        {QStringLiteral("SELECT * FROM PricesLinkPrinters"), QStringLiteral("WHERE PricesLinkPrintersID = :PricesLinkPrintersID")},
        {{"PricesLinkPrintersID", pricesLinkPrintersID}});
}

int TPricesLinkPrintersItem::Delete()
{
    // An item with no stored key throws EVxException rather than running a delete that would match
    // nothing.
    if (m_pricesLinkPrintersID <= 0)
        throw EVxException(QStringLiteral("Cannot delete when the TPricesLinkPrintersID.PricesLinkPrintersID has not been set"),
                           QStringLiteral("TPricesLinkPrintersItem.Delete"));
    return DeleteWhere(QStringLiteral("DELETE FROM PricesLinkPrinters WHERE PricesLinkPrintersID = :PricesLinkPrintersID"),
                       "PricesLinkPrintersID", m_pricesLinkPrintersID);
}

int TPricesLinkPrintersItem::Update()
{
    // A key below 1 selects the INSERT, whose trailing SELECT returns the new identity into the
    // key; otherwise the UPDATE writes the row by its key.
    return InsertOrUpdate(
        m_pricesLinkPrintersID < 1,
        QStringLiteral(
            "INSERT INTO PricesLinkPrinters (fkPricesID, fkPrintersID) VALUES (:fkPricesID, :fkPrintersID) SELECT :IDField = @@Identity"),
        QStringLiteral(
            "UPDATE PricesLinkPrinters SET fkPricesID = :fkPricesID, fkPrintersID = :fkPrintersID WHERE PricesLinkPrintersID = :PricesLinkPrintersID"),
        m_pricesLinkPrintersID, TReadBack::Always);
}

// ---- TPricesLinkPrinters

int TPricesLinkPrinters::LoadAll()
{
    return PopulateWhere(*this,
                         {QStringLiteral("SELECT * FROM PricesLinkPrinters"), QStringLiteral("ORDER BY fkPricesID ASC, fkPrintersID ASC")});
}

int TPricesLinkPrinters::LoadForInvoice(int invoiceNum)
{
    // Reaches the links through the invoice's line items: Lineitem.Code finds the Prices row, and
    // that row's Recipe is matched against fkPricesID. DISTINCT keeps one copy of a link that
    // several lines reach, so two lines of the same code give one row.
    PrepareQuery(AdoQuery,
                 {QStringLiteral("SELECT DISTINCT PricesLinkPrinters.* FROM PricesLinkPrinters JOIN"),
                  QStringLiteral("Prices ON PricesLinkPrinters.fkPricesID = Prices.Recipe JOIN"),
                  QStringLiteral("Lineitem ON Lineitem.Code = Prices.Code JOIN"),
                  QStringLiteral("Invoices ON Invoices.InvoiceNum = Lineitem.InvoiceNum"),
                  QStringLiteral("WHERE Invoices.InvoiceNum = :InvoiceNum")},
                 {{"InvoiceNum", invoiceNum}});
    AdoQuery.Open();
    // An invoice with no matching rows returns 0 without calling Populate.
    if (AdoQuery.IsEmpty())
        return 0;
    return Populate(&AdoQuery);
}
