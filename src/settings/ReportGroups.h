#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class TEditorFrame;
class TOrvikGlobalSettings;

// One row of ReportGroup: a group of the head office's reports and its percentages.
struct TReportGroups {
    int ReportGroupID = 0;
    QString Description;
    double Royalty = 0;
    double Advertising = 0;
};

// "Head Office Settings": the report groups in a list, the chosen one's percentages in two
// boxes. Typing a percentage changes the chosen group in memory (and the shop's "HO ADVERT"
// and "HO ROYALTY" when it is the group named "Default"); the save writes every group.
class TReportGroupList {
public:
    TReportGroupList(TEditorFrame &frame, TOrvikGlobalSettings &global);

    // Reads the groups again and shows the first.
    void LoadReportGroups();
    void ShowReportGroup(int index);
    void StoreReportGroup(int index);
    // Every group's row, changed or not, with its values bound.
    void WriteReportGroups();

    const QList<TReportGroups> &Groups() const { return m_groups; }
    QStringList Names() const;
    int Selected() const { return m_selected; }

    // "cboReportGroup", "numAdvertising" and "numRoyalty".
    bool Has(const QString &control) const;
    QVariant Value(const QString &control) const;
    void Edit(const QString &control, const QVariant &value);

private:
    TEditorFrame &m_frame;
    TOrvikGlobalSettings &m_global;
    QList<TReportGroups> m_groups;
    int m_selected = -1;
    double m_advertising = 0;  // as shown
    double m_royalty = 0;
};
