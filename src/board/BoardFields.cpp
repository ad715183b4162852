/*
 * Holds the static table of the board query's fields, each with its name, column title and default
 * width, and the rules for which fields each view shows. It also builds, reads and writes the
 * grid's column layout. TGridLayout::Parse turns saved text into columns through FromName, falling
 * back to the table for widths and titles. It then appends the Default columns the text lacks, and
 * ToText writes the same format back.
 */
#include "BoardFields.h"

#include <algorithm>
#include <iterator>

namespace {

using F = TBoardField;

// In the query's field order; the index is the enum's value.
constexpr TBoardFieldDef Defs[] = {
    {F::OrderNum, "OrderNum", "Ord #", 4},
    {F::Lapsed, "Lapsed", "Lapsed", 5},
    {F::Assigned, "Assigned", "Allocated", 7},
    {F::TimeSinceDeparted, "TimeSinceDeparted", "Left", 5},
    {F::GridRef, "GridRef", "Map Ref", 6},
    {F::NotifyName, "NotifyName", "Customer", 11},
    {F::Flat, "Flat", "Address 1", 7},
    {F::Address2, "Address2", "Address 2", 8},
    {F::streetname, "streetname", "Street", 15},
    {F::Customer, "Customer", "Cashier", 10},
    {F::Departed, "Departed", "Left", 5},
    {F::StreetNo, "StreetNo", "Address 3", 3},
    {F::Street, "Street", "", 15},
    {F::DriverName, "DriverName", "Driver", 10},
    {F::CashierName, "CashierName", "Cashier", 10},
    {F::telephone, "telephone", "Telephone", 10},
    {F::Firstname, "Firstname", "", 20},
    {F::Lastname, "Lastname", "", 20},
    {F::TimeDue, "TimeDue", "", 14},
    {F::Date, "Date", "", 14},
    {F::DFirst, "DFirst", "", 20},
    {F::DLast, "DLast", "", 20},
    {F::InvoiceNum, "InvoiceNum", "", 10},
    {F::TransType, "TransType", "", 6},
    {F::TimeStampCooked, "TimeStampCooked", "", 14},
};
// This checks only the count; each entry must also sit at its field's enum value for Def to return
// the right one.
static_assert(std::size(Defs) == size_t(F::TimeStampCooked) + 1);

// The driver shows in the Already Assigned view, so every station sees who took an order.
constexpr F DefaultColumns[] = {F::OrderNum,   F::Lapsed, F::Assigned, F::TimeSinceDeparted, F::DriverName, F::GridRef,
                                F::NotifyName, F::Flat,   F::Address2, F::streetname,        F::Customer};

// Entries are joined with ";;" and parts with a tab, so a title must contain neither to read back
// as written.
const QString EntrySeparator = QStringLiteral(";;");
constexpr QChar PartSeparator = u'\t';

}  // namespace

namespace BoardFields {

const TBoardFieldDef &Def(TBoardField field)
{
    // The array is indexed directly; the cast of any declared enumerator lands inside Defs.
    return Defs[static_cast<size_t>(field)];
}

std::optional<TBoardField> FromName(const QString &name)
{
    // A linear, case-insensitive search: the first match wins, and an unknown name gives nullopt.
    for (const TBoardFieldDef &d : Defs)
        if (name.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
            return d.field;
    return std::nullopt;
}

QString Name(TBoardField field)
{
    return QString::fromLatin1(Def(field).name);
}

QString Title(TBoardField field)
{
    const TBoardFieldDef &d = Def(field);
    // An empty title falls back to the field's name, so TimeDue is titled "TimeDue".
    return QString::fromLatin1(*d.title ? d.title : d.name);
}

bool Visible(TBoardField field, TBoardView view, bool itemsCookedActive)
{
    const bool assigned = view == TBoardView::AlreadyAssigned;
    // Fields not listed here, such as Departed, StreetNo or TimeDue, never show as columns, though
    // a layout may still hold them.
    switch (field) {
    case F::OrderNum:
    case F::Lapsed:
    case F::GridRef:
    case F::NotifyName:
    case F::streetname:
    case F::CashierName: return true;
    case F::Flat:
    case F::Address2: return !assigned;
    case F::DriverName:
    case F::Assigned:
    case F::Customer:
    case F::telephone:
    case F::TimeSinceDeparted: return assigned;
    // The cooked time shows in either view, but only when the kitchen's cooked time is active.
    case F::TimeStampCooked: return itemsCookedActive;
    default: return false;
    }
}

bool IsTime(TBoardField field)
{
    switch (field) {
    case F::Lapsed:
    case F::Assigned:
    case F::TimeSinceDeparted:
    case F::Departed:
    case F::TimeDue:
    case F::Date:
    case F::TimeStampCooked: return true;
    default: return false;
    }
}

}  // namespace BoardFields

TGridLayout TGridLayout::Default()
{
    TGridLayout layout;
    // Widths and titles come from the field table.
    for (F field : DefaultColumns)
        layout.m_columns.append({field, BoardFields::Def(field).width, BoardFields::Title(field)});
    return layout;
}

TGridLayout TGridLayout::Parse(const QString &text)
{
    TGridLayout layout;
    // Empty entries, as from a trailing or doubled ";;", are skipped.
    const QStringList entries = text.split(EntrySeparator, Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(PartSeparator);
        // The name is trimmed before lookup. Unknown names and fields already taken by an earlier
        // entry are dropped, so the first entry for a field wins.
        const auto field = BoardFields::FromName(parts.value(0).trimmed());
        if (!field ||
            std::any_of(layout.m_columns.begin(), layout.m_columns.end(), [&](const TGridColumn &c) { return c.field == *field; }))
            continue;
        bool ok = false;
        // A missing, non-numeric or non-positive width falls back to the table's width. The saved
        // title is kept whenever a third part exists, even an empty one; only an absent part uses
        // the table's title.
        const int width = parts.value(1).toInt(&ok);
        const QString title = parts.value(2);
        layout.m_columns.append(
            {*field, ok && width > 0 ? width : BoardFields::Def(*field).width, parts.size() > 2 ? title : BoardFields::Title(*field)});
    }
    // Default columns missing from the text are appended in default order, so an empty text parses
    // to the default layout.
    for (const TGridColumn &c : Default().m_columns)
        if (std::none_of(layout.m_columns.begin(), layout.m_columns.end(), [&](const TGridColumn &s) { return s.field == c.field; }))
            layout.m_columns.append(c);
    return layout;
}

QString TGridLayout::ToText() const
{
    QStringList entries;
    for (const TGridColumn &c : m_columns)
        entries.append(BoardFields::Name(c.field) + PartSeparator + QString::number(c.width) + PartSeparator + c.title);
    return entries.join(EntrySeparator);
}

void TGridLayout::SetWidth(TBoardField field, int width)
{
    // A non-positive width, or a field not in the layout, leaves the layout unchanged.
    for (TGridColumn &c : m_columns)
        if (c.field == field && width > 0)
            c.width = width;
}
