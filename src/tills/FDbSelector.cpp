/*
 * Shows one query's rows in a read-only, row-select grid inside a modal touch form. Execute
 * refreshes first and shows the form only when the query opened and holds a row. DoRefresh reloads
 * the query from QryStrings, calls the AfterRefresh hook, refills the grid and restores the
 * selected row where possible. Subclasses supply the navigator's insert and delete and the key
 * hooks, and read the chosen row through CurrentRow. The done override turns every close of an
 * unopened or empty query into a cancel.
 */
#include "FDbSelector.h"

#include "base/clsEVxException.h"
#include "ui/TchButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

namespace {

constexpr int RowHeight = 40;

}  // namespace

TfrmDbSelector::TfrmDbSelector(QWidget *parent) : TfrmPosForm(parent)
{
    pnlTop = new TVxPanel(pnlMain);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setFont(KitFont(QStringLiteral("Arial"), 10, true));
    pnlTop->setFixedHeight(48);
    AddContent(pnlTop);

    nav = new QWidget(pnlMain);
    nav->setObjectName(QStringLiteral("nav"));
    auto *navLayout = new QHBoxLayout(nav);
    navLayout->setContentsMargins(4, 4, 4, 4);
    // Each name becomes the button's object name, so NavButton can find it later; Next and Last
    // can ask for rows outside the grid, which SetCurrentRow ignores.
    const struct {
        const char *name;
        const char *caption;
        std::function<void(TfrmDbSelector *)> action;
    } navButtons[] = {
        {"navFirst", "First", [](TfrmDbSelector *f) { f->SetCurrentRow(0); }},
        {"navPrior", "Prior", [](TfrmDbSelector *f) { f->SetCurrentRow(std::max(0, f->CurrentRow() - 1)); }},
        {"navNext", "Next", [](TfrmDbSelector *f) { f->SetCurrentRow(f->CurrentRow() + 1); }},
        {"navLast", "Last", [](TfrmDbSelector *f) { f->SetCurrentRow(f->qry.RecordCount() - 1); }},
        {"navInsert", "Insert", [](TfrmDbSelector *f) { f->DoInsert(); }},
        {"navDelete", "Delete", [](TfrmDbSelector *f) { f->DoDelete(); }},
    };
    for (const auto &b : navButtons) {
        TTchButton *button = NewKitButton(nav, b.name, QString::fromLatin1(b.caption));
        button->setMinimumSize(72, TouchButtonMinHeight);
        button->setFont(KitFont(QStringLiteral("Arial"), 10, true));
        // The action is copied into the slot, so the lambda stays valid after the local table goes
        // out of scope.
        connect(button, &TTchButton::OnClick, this, [this, action = b.action] { action(this); });
        navLayout->addWidget(button);
    }
    AddContent(nav);

    grid = new QTableView(pnlMain);
    grid->setObjectName(QStringLiteral("grid"));
    m_model = new QStandardItemModel(grid);
    grid->setModel(m_model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setFont(KitFont(QStringLiteral("Arial"), 11));
    AddContent(grid, 1);

    btnOK = NewKitButton(pnlBottom, "btnOK", QStringLiteral("&OK"));
    btnCancel = NewKitButton(pnlBottom, "btnCancel", QStringLiteral("&Cancel"), mrCancel);
    btnClose = NewKitButton(pnlBottom, "btnClose", QStringLiteral("Close"), mrCancel);
    connect(btnOK, &TTchButton::OnClick, this, &TfrmDbSelector::btnOKClick);
    resize(560, 460);
    // In the constructor this call runs this class's SetAllowEdit even when a subclass overrides
    // it. It hides the navigator and applies the default buttons {mbOK, mbCancel}: OK shows, while
    // Cancel and Close stay hidden.
    SetAllowEdit(false);
}

void TfrmDbSelector::SetAllowEdit(bool value)
{
    m_allowEdit = value;
    nav->setVisible(value);
    UpdateButtons();
}

void TfrmDbSelector::SetButtons(const QSet<TMsgDlgBtn> &buttons)
{
    m_buttons = buttons;
    UpdateButtons();
}

void TfrmDbSelector::UpdateButtons()
{
    btnOK->setVisible(m_buttons.contains(mbOK));
    // Cancel needs both the button in the set and editing allowed.
    btnCancel->setVisible(m_buttons.contains(mbCancel) && m_allowEdit);
    btnClose->setVisible(m_buttons.isEmpty());
    pnlBottom->ArrangeControls();
}

TTchButton *TfrmDbSelector::NavButton(const char *name) const
{
    return nav->findChild<TTchButton *>(QString::fromLatin1(name));
}

int TfrmDbSelector::CurrentRow() const
{
    return grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
}

void TfrmDbSelector::SetCurrentRow(int row)
{
    // For example, with 5 rows, Next on the last row asks for row 5 and nothing happens; Last on
    // an empty query asks for -1 and is ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    grid->setCurrentIndex(m_model->index(row, 0));
    grid->selectRow(row);
}

void TfrmDbSelector::FillGrid()
{
    // clear also removes the header labels, so they are set again just below.
    m_model->clear();
    const QStringList fields = qry.FieldNames();
    const QStringList columns = GridColumns.isEmpty() ? fields : GridColumns;
    m_model->setHorizontalHeaderLabels(columns);
    for (qry.First(); !qry.Eof(); qry.Next()) {
        QList<QStandardItem *> items;
        for (const QString &column : columns) {
            // NUL characters are removed from each value before it is shown.
            auto *item = new QStandardItem(qry.FieldByName(column).AsString().remove(QChar(0)));
            item->setEditable(false);
            items.append(item);
        }
        m_model->appendRow(items);
    }
    grid->resizeColumnsToContents();
    // The loop leaves the query at Eof, so it is put back on its first row.
    qry.First();
}

bool TfrmDbSelector::DoRefresh()
{
    if (QryStrings.isEmpty())
        throw EVxException(QStringLiteral("TfrmDbSelector.QryStrings has not been set"), QStringLiteral("TfrmDbSelector.DoRefresh"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A row is remembered only when the query was already open, so the first refresh starts on row
    // 0.
    const int remembered = qry.Active() ? CurrentRow() : -1;
    bool hasRows = false;
    try {
        qry.Close();
        qry.SQL() = QryStrings;
        qry.Open();
        // AfterRefresh runs after the query opens but before the row test and the grid fill.
        AfterRefresh();
        hasRows = !qry.IsEmpty();
        FillGrid();
        // For example, with row 7 remembered and only 5 rows now, row 0 is selected instead.
        SetCurrentRow(remembered >= 0 && remembered < qry.RecordCount() ? remembered : 0);
    } catch (const std::exception &e) {
        // The wait cursor is restored before the error shows, so the message is not covered by it;
        // the normal path restores it after the try block.
        QApplication::restoreOverrideCursor();
        ShowError(QStringLiteral("Failed to refresh the query\r\rReason: ") + ExceptionMessage(e) + QStringLiteral("\r\r") +
                  QStringLiteral("Raised In: TfrmDbSelector.DoRefresh"));
        return false;
    }
    QApplication::restoreOverrideCursor();
    return hasRows;
}

void TfrmDbSelector::btnOKClick()
{
    done(mrOk);
}

bool TfrmDbSelector::Execute()
{
    // A failed or empty refresh returns false without the form ever being shown.
    if (!DoRefresh())
        return false;
    return ShowModal() == mrOk;
}

void TfrmDbSelector::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter calls done directly, bypassing btnOKClick, so a subclass's OK handling does not
        // run.
        if (ctrl)
            CtrlEnterKey();
        else
            done(mrOk);  // leaves the selection as it was
        return;
    case Qt::Key_Insert: InsertKey(); return;
    case Qt::Key_Delete: DeleteKey(); return;
    default: TfrmPosForm::keyPressEvent(event);
    }
}

void TfrmDbSelector::done(int result)
{
    // Even OK closes as mrCancel when the query is closed or has no rows.
    TfrmPosForm::done(!qry.Active() || qry.IsEmpty() ? mrCancel : result);
}
