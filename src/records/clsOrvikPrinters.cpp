/*
 * Printer links whose items each load their printer record when read. Loaded fetches it by
 * fkPrintersID through m_printer, which receives the item's connection in SetAdoConnection.
 */
#include "clsOrvikPrinters.h"

#include "base/modMsgDlgs.h"

// ---- TOrvikPrintersItem

TOrvikPrintersItem::TOrvikPrintersItem(TRootCollection *collection) : TTillsLinkPrintersItem(collection) {}

void TOrvikPrintersItem::ResetFields()
{
    TTillsLinkPrintersItem::ResetFields();
    // m_printer is cleared together with the item's fields.
    m_printer.Clear();
}

void TOrvikPrintersItem::Clone(const TRootCollectionItem &)
{
    ShowInformation(QStringLiteral("TOrvikPrintersItem.Clone not implemented"));
}

void TOrvikPrintersItem::Loaded(TAdoQuery &)
{
    m_printer.LoadByID(fkPrintersID());
}

void TOrvikPrintersItem::SetAdoConnection(TAdoConnection *connection)
{
    TTillsLinkPrintersItem::SetAdoConnection(connection);
    m_printer.SetAdoConnection(connection);
}

// ---- TOrvikPrinters

TOrvikPrinters::TOrvikPrinters() : TTillsLinkPrinters([](TRootCollection *c) { return std::make_unique<TOrvikPrintersItem>(c); }) {}
