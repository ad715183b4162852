/*
 * Maps the ActCodes table to one record per action code. The column table given to the base record
 * names each column and the member that holds it. Loads, deletes and updates all find their row by
 * ActCode. An update writes every other column of that row and never changes the code itself.
 */
#include "clsActCodes.h"

#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"

using namespace RecordColumns;

// Each entry pairs a column name with the member that holds it. The constructor hands this table
// to the base record.
const TColumn<TActCodesItem> TActCodesItem::Columns[] = {
    {"ActCode", &TActCodesItem::m_actCode},     {"ForceLog", &TActCodesItem::m_forceLog},     {"TempFlag", &TActCodesItem::m_tempFlag},
    {"LogThis", &TActCodesItem::m_logThis},     {"ReqPermiss", &TActCodesItem::m_reqPermiss}, {"Descriptn", &TActCodesItem::m_descriptn},
    {"LockedOut", &TActCodesItem::m_lockedOut},
};

// Clear empties every column: a cleared record given another code must not carry the
// flags of the one it held.
TActCodesItem::TActCodesItem(TRootCollection *collection) : TColumnRecord(collection, Columns)
{
    ResetFields();
}

void TActCodesItem::Clone(const TRootCollectionItem &)
{
    ShowInformation(QStringLiteral("TActCodesItem.Clone not implemented yet"));
}

// Selects the row whose ActCode equals the code given, and returns what LoadFromQuery gives.
bool TActCodesItem::LoadByCode(const QString &code)
{
    RequireConnection();
    SetEmpty(false);  // a code not found leaves the fields as they were
    PrepareQuery(AdoQuery, {QStringLiteral("SELECT * FROM ActCodes"), QStringLiteral("WHERE ActCode = :ActCode")}, {{"ActCode", code}});
    return LoadFromQuery();
}

int TActCodesItem::Delete()
{
    return DeleteWhere(QStringLiteral("DELETE FROM ActCodes WHERE ActCode = :ActCode"), "ActCode", m_actCode);
}

int TActCodesItem::Update()
{
    // A stored record with no changes has nothing to write, so no statement runs and 0 is given.
    if (!Modified() && !IsNew())
        return 0;
    // The WHERE clause matches on ActCode, so an empty code is refused before any statement is
    // sent.
    if (m_actCode.isEmpty())
        throw EVxException(QStringLiteral("TActCodesItem.ActCode not set"), QStringLiteral("TActCodesItem.Update"));
    int unused = 0;
    return Save(QStringLiteral("UPDATE ActCodes SET ForceLog=:ForceLog, TempFlag=:TempFlag, LogThis=:LogThis, Reqpermiss=:Reqpermiss, "
                               "Descriptn=:Descriptn, LockedOut=:LockedOut WHERE ActCode = :ActCode"),
                nullptr, unused, TReadBack::Always);
}
