/*
 * Table model that shows the board's order rows in a grid: each cell's text comes from the row and
 * field, and extra roles carry the invoice number, the tag state and the row colours. The columns
 * are the layout's entries filtered by the view, kept in m_fields, with m_layoutIndex pointing
 * back to each entry for its title. RebuildColumns runs after each change of view or layout,
 * inside a model reset. The current row is held both as an index and as an invoice number, so
 * SetRows can find the same order after a re-query; tags are keyed by invoice number.
 */
#include "BoardModel.h"

#include <QSet>
#include <algorithm>

namespace {

QString HourMinute(TDateTime value)
{
    return DateTimes::HourMinuteText(value);
}

QString TimeOrBlank(TDateTime value)
{
    // A zero date-time shows as an empty cell.
    return value == 0 ? QString() : HourMinute(value);
}

QString DateTimeOrBlank(TDateTime value)
{
    return value == 0 ? QString() : DateTimes::ToQDateTime(value).toString(QStringLiteral("dd/MM/yy HH:mm"));
}

bool IsNumber(TBoardField field)
{
    // Only these numeric fields are right-aligned.
    return field == TBoardField::OrderNum || field == TBoardField::InvoiceNum || field == TBoardField::TransType;
}

}  // namespace

TBoardModel::TBoardModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Builds the columns from the default layout and the Not Assigned view before any rows arrive.
    RebuildColumns();
}

int TBoardModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TBoardModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QString TBoardModel::Text(const TBoardRow &row, TBoardField field) const
{
    using F = TBoardField;
    switch (field) {
    case F::OrderNum: return QString::number(row.OrderNum);
    case F::Lapsed: return HourMinute(m_now - row.Date);  // hours beyond a day are not shown
    case F::Assigned: return TimeOrBlank(row.Assigned);
    case F::TimeSinceDeparted: return HourMinute(row.Departed);  // 00:00 until the driver leaves
    case F::GridRef: return row.GridRef;
    case F::NotifyName: return row.NotifyName;
    case F::Flat: return row.Flat;
    case F::Address2: return row.Address2;
    // Street number and street are joined by a space and cut to 15 characters; an empty number
    // leaves a leading blank.
    case F::streetname: return QString(row.StreetNo + u' ' + row.Street).left(15);
    // The cashier's name, so the Already Assigned view's "Cashier" column is not blank.
    case F::Customer:
    case F::CashierName: return row.Firstname.trimmed();
    case F::Departed: return TimeOrBlank(row.Departed);
    case F::StreetNo: return row.StreetNo;
    case F::Street: return row.Street;
    case F::DriverName: return row.DFirst.trimmed();
    case F::telephone: return row.telephone;
    case F::Firstname: return row.Firstname;
    case F::Lastname: return row.Lastname;
    case F::TimeDue: return DateTimeOrBlank(row.TimeDue);
    case F::Date: return DateTimeOrBlank(row.Date);
    case F::DFirst: return row.DFirst;
    case F::DLast: return row.DLast;
    case F::InvoiceNum: return QString::number(row.InvoiceNum);
    case F::TransType: return QString::number(row.TransType);
    case F::TimeStampCooked: return DateTimeOrBlank(row.TimeStampCooked);
    }
    return {};
}

TCellColours TBoardModel::Colours(int row) const
{
    // Tagged rows are coloured as selected, like the current row.
    const bool selected = row == m_current || IsTagged(row);
    return BoardColours::RowColours(m_view, selected, m_rows[static_cast<size_t>(row)].TimeDue, m_now);
}

QVariant TBoardModel::data(const QModelIndex &index, int role) const
{
    // Indexes from another model, or outside the rows and columns, are rejected, so the lookups
    // below stay in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TBoardRow &row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return Text(row, m_fields.at(index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (IsNumber(m_fields.at(index.column())) ? Qt::AlignRight : Qt::AlignLeft));
    case InvoiceNumRole: return row.InvoiceNum;
    case TaggedRole: return m_tags.Contains(row.InvoiceNum);
    // Each colour role recomputes the row's colours from m_now, the current row and the tags, so a
    // change shows once dataChanged names these roles.
    case BackgroundColourRole: return static_cast<quint32>(Colours(index.row()).background);
    case FontColourRole: return static_cast<quint32>(Colours(index.row()).font);
    default: return {};
    }
}

QVariant TBoardModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    // The title comes from the layout entry behind the visible column, found through
    // m_layoutIndex.
    if (role == Qt::DisplayRole)
        return m_layout.Columns().at(m_layoutIndex.at(section)).title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

void TBoardModel::RebuildColumns()
{
    m_fields.clear();
    m_layoutIndex.clear();
    const QList<TGridColumn> &columns = m_layout.Columns();
    for (int i = 0; i < columns.size(); ++i) {
        // Columns the view does not show are left out of m_fields but stay in the layout, so they
        // return when the view changes.
        if (BoardFields::Visible(columns[i].field, m_view, m_itemsCookedActive)) {
            m_fields.append(columns[i].field);
            m_layoutIndex.append(i);
        }
    }
}

void TBoardModel::SetView(TBoardView view, bool itemsCookedActive)
{
    beginResetModel();
    m_view = view;
    m_itemsCookedActive = itemsCookedActive;
    RebuildColumns();
    endResetModel();
    // The current row itself is unchanged; the signal follows the reset so listeners can restore
    // their selection.
    emit CurrentRowChanged(m_current);
}

void TBoardModel::SetLayout(const TGridLayout &layout)
{
    beginResetModel();
    m_layout = layout;
    RebuildColumns();
    endResetModel();
    emit CurrentRowChanged(m_current);
}

void TBoardModel::SetColumnWidth(int column, int width)
{
    // Column is a visible column's index, mapped to its field before the width is stored.
    if (column >= 0 && column < m_fields.size())
        m_layout.SetWidth(m_fields.at(column), width);
}

void TBoardModel::RowsChanged(int first, int last)
{
    // Nothing is emitted for an empty range, or when no column shows and index() would be invalid.
    if (first <= last && !m_fields.isEmpty())
        emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void TBoardModel::MarksChanged(int first, int last)
{
    if (first <= last && !m_fields.isEmpty())
        emit dataChanged(index(first, 0), index(last, columnCount() - 1), {TaggedRole, BackgroundColourRole, FontColourRole});
}

void TBoardModel::SetRows(std::vector<TBoardRow> rows, std::optional<TDateTime> now)
{
    if (now)
        m_now = *now;
    // Rows are replaced in place, so the grid keeps its scroll position.
    const int before = rowCount(), after = static_cast<int>(rows.size());
    // Only the difference in count is removed or inserted. The insert copies the rows past the old
    // count before the move below takes the first ones, so neither step reads a moved-from row.
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_rows.resize(static_cast<size_t>(after));
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_rows.insert(m_rows.end(), rows.begin() + before, rows.end());
        endInsertRows();
    }
    // The overlapping rows change in place without insert or remove signals; RowsChanged below
    // reports them.
    std::move(rows.begin(), rows.begin() + std::min(before, after), m_rows.begin());

    QSet<qlonglong> shown;
    shown.reserve(after);
    m_current = -1;
    // The first row with the remembered invoice becomes current, otherwise row 0, or -1 with no
    // rows. With invoices 7 and 9 and current invoice 9, the current row becomes 1; if 9 has gone,
    // it becomes 0 and 7 is remembered.
    for (int i = 0; i < after; ++i) {
        const qlonglong invoice = m_rows[static_cast<size_t>(i)].InvoiceNum;
        shown.insert(invoice);
        if (invoice == m_currentInvoice && m_current < 0)
            m_current = i;
    }
    if (m_current < 0 && after > 0)
        m_current = 0;
    m_currentInvoice = m_current >= 0 ? m_rows[static_cast<size_t>(m_current)].InvoiceNum : 0;
    // Tags of invoices absent from the new rows are dropped.
    m_tags.KeepOnly(shown);
    // Only the overlapping rows need dataChanged, because inserted rows were already announced.
    // When there were no rows before, the range is empty and nothing is emitted.
    RowsChanged(0, std::min(before, after) - 1);
    emit CurrentRowChanged(m_current);
}

void TBoardModel::ClearRows()
{
    // m_currentInvoice and the tags are left as they are, so the next SetRows can restore them.
    if (!m_rows.empty()) {
        beginRemoveRows({}, 0, rowCount() - 1);
        m_rows.clear();
        endRemoveRows();
    }
    m_current = -1;
    emit CurrentRowChanged(m_current);
}

const TBoardRow *TBoardModel::Current() const
{
    return m_current >= 0 ? &m_rows[static_cast<size_t>(m_current)] : nullptr;
}

void TBoardModel::SetCurrentRow(int row)
{
    if (m_rows.empty())
        return;
    // Any row number is clamped into range, so -1 or a large value moves to the first or last row.
    row = std::clamp(row, 0, rowCount() - 1);
    if (row == m_current)
        return;
    const int old = m_current;
    m_current = row;
    m_currentInvoice = m_rows[static_cast<size_t>(row)].InvoiceNum;
    // Both the old and the new row repaint, since their colours depend on being current.
    if (old >= 0)
        MarksChanged(old, old);
    MarksChanged(row, row);
    emit CurrentRowChanged(m_current);
}

const TBoardRow *TBoardModel::RowOf(qlonglong invoiceNum) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [&](const TBoardRow &r) { return r.InvoiceNum == invoiceNum; });
    return found == m_rows.end() ? nullptr : &*found;
}

bool TBoardModel::Locate(qlonglong invoiceNum)
{
    const TBoardRow *row = RowOf(invoiceNum);
    if (!row)
        return false;
    // The row's index is its offset from the start of m_rows.
    SetCurrentRow(static_cast<int>(row - m_rows.data()));
    return true;
}

bool TBoardModel::IsTagged(int row) const
{
    // Rows out of range count as untagged.
    return row >= 0 && row < rowCount() && m_tags.Contains(m_rows[static_cast<size_t>(row)].InvoiceNum);
}

void TBoardModel::MarkRecord()
{
    if (const TBoardRow *row = Current()) {
        // The tag follows the invoice, not the row position; only the current row repaints.
        m_tags.Toggle(row->InvoiceNum);
        MarksChanged(m_current, m_current);
    }
}

void TBoardModel::UntagAll()
{
    // When no tags are set, nothing is emitted.
    if (m_tags.IsEmpty())
        return;
    m_tags.Clear();
    MarksChanged(0, rowCount() - 1);
}

void TBoardModel::SetNow(TDateTime now)
{
    // A new minute can change every row's colours and minute texts, so all rows repaint; within a
    // minute only the Lapsed column changes.
    const bool newMinute = BoardColours::MinuteOf(now) != BoardColours::MinuteOf(m_now);
    m_now = now;
    if (newMinute) {
        RowsChanged(0, rowCount() - 1);
        return;
    }
    // Lapsed times turn over on the second the order was taken, not on the minute.
    const int lapsed = static_cast<int>(m_fields.indexOf(TBoardField::Lapsed));
    // When Lapsed is not a visible column, or there are no rows, nothing is emitted.
    if (lapsed >= 0 && !m_rows.empty())
        emit dataChanged(index(0, lapsed), index(rowCount() - 1, lapsed), {Qt::DisplayRole});
}
