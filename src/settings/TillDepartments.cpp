/*
 * Builds a till's departments check list from its department links and writes ticks back into
 * those links. LoadDepartments must run first: it records the till number and loads the links and
 * the shop's departments. Each SetChecked call then walks every entry, not only the changed one,
 * and reconciles its link.
 */
#include "TillDepartments.h"

namespace {

TTillsLinkDepartmentItem *FirstLinkOf(const TTillsLinkDepartment &links, const QString &code)
{
    for (int i = 0; i < links.Count(); ++i)
        if (links.Items(i)->Department().Code() == code)
            return links.Items(i);
    return nullptr;
}

}  // namespace

void TTillDepartments::SetAdoConnection(TAdoConnection *connection)
{
    DepartmentLinks.SetAdoConnection(connection);
    m_departments.SetAdoConnection(connection);
}

void TTillDepartments::LoadDepartments(int tillNumber)
{
    m_tillNumber = tillNumber;
    DepartmentLinks.LoadForTill(tillNumber);
    m_entries.clear();
    m_departments.LoadAll();
    if (m_departments.Count() <= 1)
        return;
    // A department linked more than once takes its tick from the last of those links, while
    // SetChecked updates only the first (FirstLinkOf), so a later duplicate link keeps its own
    // Active value.
    for (int i = 0; i < m_departments.Count(); ++i) {
        TDepartmentsItem *department = m_departments.Items(i);
        bool checked = false;
        for (int j = 0; j < DepartmentLinks.Count(); ++j)  // the last link of the department counts
            if (DepartmentLinks.Items(j)->Department().Code() == department->Code())
                checked = DepartmentLinks.Items(j)->Active();
        m_entries.append({department, checked});
    }
}

void TTillDepartments::SetChecked(int index, bool checked)
{
    m_entries[index].Checked = checked;
    // Every entry is passed through on each call, so departments whose link was missing at load
    // time get their link on the first tick of any entry.
    for (const TEntry &entry : std::as_const(m_entries)) {
        if (TTillsLinkDepartmentItem *link = FirstLinkOf(DepartmentLinks, entry.Department->Code())) {
            link->SetActive(entry.Checked);
            link->SetModified(true);
            continue;
        }
        // A fresh link is written at once through Update and is not marked modified, so SaveAll
        // does not write it a second time; an existing link is only flagged and waits for SaveAll.
        TTillsLinkDepartmentItem *link = DepartmentLinks.Add();
        link->SetfkTillsID(m_tillNumber);
        link->Department().Clone(*entry.Department);
        link->SetActive(entry.Checked);
        link->Update();
    }
}
