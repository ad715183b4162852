#pragma once

#include "records/clsTillsLinkDepartment.h"

#include <QList>

class TAdoConnection;

// The departments check list of a till: every department of the shop, ticked as the till's
// links say. A tick or untick is carried into the links at once: a department the till has
// no link for gets one written straight away; changed links wait for SaveAll.
class TTillDepartments {
public:
    struct TEntry {
        TDepartmentsItem *Department;
        bool Checked;
    };

    void SetAdoConnection(TAdoConnection *connection);

    // The till's links and the shop's departments; none are listed when the shop has one
    // department or none.
    void LoadDepartments(int tillNumber);
    // Ticks or unticks an entry, then brings every entry's link in line with its tick.
    void SetChecked(int index, bool checked);
    int SaveAll() { return DepartmentLinks.SaveAll(); }

    bool Visible() const { return !m_entries.isEmpty(); }
    const QList<TEntry> &Entries() const { return m_entries; }

    TTillsLinkDepartment DepartmentLinks;

private:
    TDepartments m_departments;
    QList<TEntry> m_entries;
    int m_tillNumber = -1;
};
