/*
 * Maps the Departments table onto a column record with Code as key. Records load by description or
 * code, and save by inserting or updating. Each new item gets a placeholder description, both when
 * it is constructed and when the collection inserts it.
 */
#include "clsDepartments.h"

#include "base/modUtils.h"

using namespace RecordColumns;

const TColumn<TDepartmentsItem> TDepartmentsItem::Columns[] = {
    {"Description", &TDepartmentsItem::m_description, Trim | NulWhenBlank},
    {"Code", &TDepartmentsItem::m_code, Key | Trim | IntegerText},
};

TDepartmentsItem::TDepartmentsItem(TRootCollection *collection) : TColumnRecord(collection, Columns)
{
    ResetFields();
}

void TDepartmentsItem::ResetFields()
{
    TColumnRecord::ResetFields();
    // Index() is the item's position, so an item at index 3 reads "New Department3", with no space
    // before the number.
    m_description = QStringLiteral("New Department") + QString::number(Index());
}

bool TDepartmentsItem::LoadByDescription(const QString &description)
{
    return LoadWhere({QStringLiteral("SELECT * FROM Departments WHERE Description = :Description")}, {{"Description", description}});
}

bool TDepartmentsItem::LoadByCode(const QString &code)
{
    RequireConnection();
    SetEmpty(true);
    PrepareQuery(AdoQuery, {QStringLiteral("SELECT * FROM Departments WHERE Code = :Code")}, {});
    SetIntegerText(AdoQuery.ParamByName(QStringLiteral("Code")), code);
    return LoadFromQuery();
}

int TDepartmentsItem::Update()
{
    // A Code that is blank after trimming means the row has no identity yet, so it is inserted;
    // otherwise the row with that Code is updated.
    const bool insert = TrimBlanks(m_code).isEmpty();
    int code = 0;
    const int rows = InsertOrUpdate(
        insert, QStringLiteral("INSERT INTO Departments (Description) VALUES (:Description) SELECT :IDField = @@Identity"),
        QStringLiteral("UPDATE Departments SET Description  = :Description WHERE Code = :Code"), code, TReadBack::WhenWritten);
    // Only an insert that wrote a row adopts the identity read back into code; an update leaves
    // m_code as it was.
    if (insert && rows > 0)
        m_code = QString::number(code);
    return rows;
}

// ---- TDepartments

TRootCollectionItem *TDepartments::InsertAt(int index)
{
    auto *item = static_cast<TDepartmentsItem *>(TCollectionDBOf::InsertAt(index));
    item->ResetFields();  // a new department is named after its place in the list
    return item;
}

int TDepartments::LoadAll()
{
    return PopulateWhere(*this, {QStringLiteral("SELECT * FROM Departments ORDER BY Description Asc")});
}
