/*
 * Maps table Printers onto printer items through a column list, loading, inserting, updating and
 * deleting them with bound SQL parameters. The collection loads every printer sorted by name,
 * names each new item after its place, and deletes a printer's row before dropping its item. The
 * three name lists give captions whose positions match the category, type and model enum values.
 */
#include "cls_Printers.h"

#include "base/modMsgDlgs.h"

using namespace RecordColumns;

QStringList PrinterCategoryNames()
{
    // Index 0 to 2 match pcInvoicePrinter to pcCreditcardPrinter.
    return {QStringLiteral("Invoice Printer"), QStringLiteral("Production Printer"), QStringLiteral("Creditcard Printer")};
}

QStringList PrinterTypeNames()
{
    return {QStringLiteral("None"), QStringLiteral("Narrow"), QStringLiteral("Wide"), QStringLiteral("Impact Narrow")};
}

QStringList PrinterModelNames()
{
    return {QStringLiteral("Epson"), QStringLiteral("Posiflex"), QStringLiteral("StarposTSP700"), QStringLiteral("Epson Impact")};
}

// ---- T_PrintersItem

const TColumn<T_PrintersItem> T_PrintersItem::Columns[] = {
    {"Category", &T_PrintersItem::m_category},
    {"FooterHeight", &T_PrintersItem::m_footerHeight},
    {"Model", &T_PrintersItem::m_model},
    {"Name", &T_PrintersItem::m_name, Trim | NulWhenBlank},
    {"PageLength", &T_PrintersItem::m_pageLength, 0, 26},
    {"PageWidth", &T_PrintersItem::m_pageWidth},
    {"PrintersID", &T_PrintersItem::m_printersID, Key, -1},
    {"Type", &T_PrintersItem::m_type},
    {"PrintLateVoucher", &T_PrintersItem::m_printLateVoucher},
    {"ExtendedProductionSlip", &T_PrintersItem::m_extendedProductionSlip},
};

T_PrintersItem::T_PrintersItem(TRootCollection *collection) : TColumnRecord(collection, Columns)
{
    // Fields are reset at construction, so even an item outside a list gets a name.
    ResetFields();
}

void T_PrintersItem::ResetFields()
{
    TColumnRecord::ResetFields();
    // An item at index 3 is named "New Printer3", with no space.
    m_name = QStringLiteral("New Printer") + QString::number(Index());
}

void T_PrintersItem::Clone(const TRootCollectionItem &)
{
    ShowInformation(QStringLiteral("T_PrintersItem.Clone not implemented yet"));
}

bool T_PrintersItem::LoadByID(int printersID)
{
    // Returns whether LoadWhere found the row for the bound ID.
    return LoadWhere({QStringLiteral("SELECT * FROM Printers WHERE PrintersID = :PrintersID")}, {{"PrintersID", printersID}});
}

int T_PrintersItem::Delete()
{
    return DeleteWhere(QStringLiteral("DELETE FROM PRINTERS WHERE PrintersID = :PrintersID"), "PrintersID", m_printersID);
}

int T_PrintersItem::Update()
{
    // An ID below 1 chooses the INSERT, whose trailing SELECT reads the new identity into
    // :IDField; otherwise the UPDATE by PrintersID runs.
    return InsertOrUpdate(
        m_printersID < 1,
        QStringLiteral(
            "INSERT INTO Printers (Category,FooterHeight,Model,Name,PageLength,PageWidth,Type, PrintLateVoucher, ExtendedProductionSlip) "
            "VALUES (:Category,:FooterHeight,:Model,:Name,:PageLength,:PageWidth,:Type, :PrintLateVoucher, :ExtendedProductionSlip) "
            "SELECT :IDField = @@Identity"),
        QStringLiteral("UPDATE Printers SET Category = :Category, FooterHeight = :FooterHeight, Model = :Model, Name = :Name, "
                       "PageLength = :PageLength, PageWidth = :PageWidth, PrintLateVoucher = :PrintLateVoucher, Type = :Type, "
                       "ExtendedProductionSlip = :ExtendedProductionSlip WHERE PrintersID = :PrintersID"),
        m_printersID, TReadBack::WhenWritten);
}

// ---- T_Printers

TRootCollectionItem *T_Printers::InsertAt(int index)
{
    auto *item = static_cast<T_PrintersItem *>(TCollectionDBOf::InsertAt(index));
    // Running ResetFields again once the item is in the list gives its name the index it now has.
    item->ResetFields();  // a new printer is named after its place in the list
    return item;
}

int T_Printers::LoadAll()
{
    return PopulateWhere(*this, {QStringLiteral("SELECT * FROM Printers ORDER BY Name Asc")});
}

void T_Printers::DeleteAt(int index)
{
    // Delete's result is not checked; the item leaves the list after the delete either way.
    Items(index)->Delete();
    RemoveAt(index);
}

// ---- T_PrintersList

void T_PrintersList::AssignList(const T_PrintersList &other)
{
    // Without this, clearing would empty the source too.
    if (&other == this)
        return;
    // Only the pointers are copied; the items stay where they are owned.
    clear();
    append(other);
}
