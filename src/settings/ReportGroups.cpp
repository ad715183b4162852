/*
 * Keeps the head-office report groups for the settings editor. LoadReportGroups reads every
 * ReportGroup row into memory, and ShowReportGroup copies the chosen row's two percentages into
 * the shown values. Edit writes a typed percentage back into the chosen row through
 * StoreReportGroup. Only WriteReportGroups touches the database, where it updates every row.
 */
#include "ReportGroups.h"

#include "PrinterSetup.h"
#include "base/Currency.h"
#include "records/clsOrvikSettings.h"

namespace {

// These names match the key-less head-office rows of the shop control table, so Has lets this
// class answer for them.
const QString GroupList = QStringLiteral("cboReportGroup");
const QString Advertising = QStringLiteral("numAdvertising");
const QString Royalty = QStringLiteral("numRoyalty");

}  // namespace

TReportGroupList::TReportGroupList(TEditorFrame &frame, TOrvikGlobalSettings &global) : m_frame(frame), m_global(global) {}

void TReportGroupList::LoadReportGroups()
{
    // Clears the list before reading so a reload keeps no old rows. The selection is reset to
    // none, so a percentage edit stores nothing until a group is shown.
    m_groups.clear();
    m_selected = -1;
    TAdoQuery query(m_global.AdoConnection());
    query.SetSQL(QStringLiteral("SELECT * FROM [reportgroup]"));
    query.Open();
    for (query.First(); !query.Eof(); query.Next())
        m_groups.append({static_cast<int>(query.FieldByName(QStringLiteral("ReportGroupID")).AsInteger()),
                         query.FieldByName(QStringLiteral("Description")).AsString(),
                         query.FieldByName(QStringLiteral("Royalty")).AsFloat(),
                         query.FieldByName(QStringLiteral("Advertising")).AsFloat()});
    // With no rows the selection stays -1 and the percentages keep the values last shown.
    if (!m_groups.isEmpty())
        ShowReportGroup(0);
}

void TReportGroupList::ShowReportGroup(int index)
{
    // An out-of-range index, such as -1, is ignored and the current group stays shown.
    if (index < 0 || index >= m_groups.size())
        return;
    m_selected = index;
    m_advertising = m_groups[index].Advertising;
    m_royalty = m_groups[index].Royalty;
}

void TReportGroupList::StoreReportGroup(int index)
{
    // Stores only the group on display, and nothing while the frame is loading, so values set
    // while filling the controls are not copied back.
    if (m_frame.Loading() || index != m_selected || index < 0 || index >= m_groups.size())
        return;
    TReportGroups &group = m_groups[index];
    group.Advertising = m_advertising;
    group.Royalty = m_royalty;
    // The match ignores case. A group described "default" also sets the shop's HO ROYALTY and HO
    // ADVERT.
    if (group.Description.toUpper() == QLatin1String("DEFAULT")) {
        m_global.Setting(QStringLiteral("HO ROYALTY"))->SetAsFloat(group.Royalty);
        m_global.Setting(QStringLiteral("HO ADVERT"))->SetAsFloat(group.Advertising);
    }
}

void TReportGroupList::WriteReportGroups()
{
    TAdoQuery query(m_global.AdoConnection());
    // One UPDATE is reused for every group, rebinding its three parameters before each ExecSQL.
    query.SQL() = QStringList{QStringLiteral("UPDATE [ReportGroup] SET [Advertising] = :Advertising,"),
                              QStringLiteral("[Royalty] = :Royalty WHERE [ReportGroupID] = :ID ")};
    for (const TReportGroups &group : std::as_const(m_groups)) {
        query.ParamByName(QStringLiteral("ID")).SetInteger(group.ReportGroupID);
        query.ParamByName(QStringLiteral("Advertising")).SetFloat(group.Advertising);
        query.ParamByName(QStringLiteral("Royalty")).SetFloat(group.Royalty);
        query.ExecSQL();
    }
    query.Close();
}

QStringList TReportGroupList::Names() const
{
    QStringList names;
    for (const TReportGroups &group : m_groups)
        names.append(group.Description);
    return names;
}

bool TReportGroupList::Has(const QString &control) const
{
    return control == GroupList || control == Advertising || control == Royalty;
}

QVariant TReportGroupList::Value(const QString &control) const
{
    if (control == GroupList)
        return m_selected;
    // Any name other than the group list yields a percentage: Advertising gives m_advertising, and
    // every other name gives m_royalty, as Currency.
    return QVariant::fromValue(Currency::FromDouble(control == Advertising ? m_advertising : m_royalty));
}

void TReportGroupList::Edit(const QString &control, const QVariant &value)
{
    if (control == GroupList) {
        // Another group is only shown: nothing changed.
        ShowReportGroup(value.toInt());
        return;
    }
    (control == Advertising ? m_advertising : m_royalty) = value.value<Currency>().ToDouble();
    // With no group selected this stores nothing, yet the frame is still marked changed.
    StoreReportGroup(m_selected);
    m_frame.MarkChanged();
}
