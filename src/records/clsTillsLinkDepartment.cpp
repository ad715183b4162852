/*
 * Maps TillsLinkDepartments rows, each linking a till to a department, to records that hold the
 * department as a loaded object instead of a key column. The department is read by its code as
 * each row loads, and its code is written back as fkDepartmentID when the item is saved, so the
 * department must share the item's connection.
 */
#include "clsTillsLinkDepartment.h"

#include "base/modMsgDlgs.h"

using namespace RecordColumns;

const TColumn<TTillsLinkDepartmentItem> TTillsLinkDepartmentItem::Columns[] = {
    {"TillsLinkDepartmentID", &TTillsLinkDepartmentItem::m_tillsLinkDepartmentID, Key, 0},
    {"Active", &TTillsLinkDepartmentItem::m_active},
    {"fkTillsID", &TTillsLinkDepartmentItem::m_fkTillsID, 0, -1},
};

TTillsLinkDepartmentItem::TTillsLinkDepartmentItem(TRootCollection *collection) : TColumnRecord(collection, Columns)
{
    ResetFields();
}

void TTillsLinkDepartmentItem::ResetFields()
{
    TColumnRecord::ResetFields();
    m_department.Clear();
}

void TTillsLinkDepartmentItem::Clone(const TRootCollectionItem &)
{
    ShowInformation(QStringLiteral("TTillsLinkDepartmentItem.Clone not implemented"));
}

void TTillsLinkDepartmentItem::SetAdoConnection(TAdoConnection *connection)
{
    TRecordItem::SetAdoConnection(connection);
    // The department record needs the same connection, because Loaded queries it for each row.
    m_department.SetAdoConnection(connection);
}

void TTillsLinkDepartmentItem::Loaded(TAdoQuery &dataset)
{
    // fkDepartmentID is not in the column table; it is read here straight from the dataset, and
    // each row costs a second query.
    m_department.LoadByCode(dataset.FieldByName(QStringLiteral("fkDepartmentID")).AsString());
}

int TTillsLinkDepartmentItem::Update()
{
    // A key of 0 selects the INSERT, which returns the identity through the TillsLinkDepartmentID
    // parameter; the lambda fills fkDepartmentID from the department's code for both statements.
    return InsertOrUpdate(
        m_tillsLinkDepartmentID == 0,
        QStringLiteral("INSERT INTO TillsLinkDepartments (Active,fkTillsID,fkDepartmentID) VALUES (:Active,:fkTillsID,:fkDepartmentID) "
                       "SELECT :TillsLinkDepartmentID = @@Identity"),
        QStringLiteral("UPDATE TillsLinkDepartments SET Active=:Active,fkTillsID=:fkTillsID,fkDepartmentID=:fkDepartmentID "
                       "WHERE TillsLinkDepartmentID=:TillsLinkDepartmentID"),
        m_tillsLinkDepartmentID, TReadBack::Always, "TillsLinkDepartmentID",
        [this](TAdoCommand &command) { SetIntegerText(command.ParamByName(QStringLiteral("fkDepartmentID")), m_department.Code()); });
}

// ---- TTillsLinkDepartment

int TTillsLinkDepartment::LoadForTill(int tillNumber)
{
    const int read = PopulateWhere(*this, {QStringLiteral("SELECT * FROM [TillsLinkDepartments] WHERE [fkTillsID] = :fkTillsID")},
                                   {{"fkTillsID", tillNumber}});
    AdoQuery.Close();
    return read;
}

int TTillsLinkDepartment::SaveAll()
{
    int rows = 0;
    // Calls Update on every item, loaded or new, and returns the sum of their results.
    for (int i = 0; i < Count(); ++i)
        rows += Items(i)->Update();
    return rows;
}
