/*
 * Builds and runs the dispatch board's main window: a header caption, a grid of invoices over the
 * board's model, a column of buttons, a pop-up menu and a status bar. Every key, click and menu
 * choice goes to TDispatchBoard. The board's Changed signal refreshes captions and button
 * visibility, and the model's signals drive column widths and the current row. Column widths are
 * kept in the layout as character counts and turned into pixels here, scaled to fill the grid. A
 * user's resize is turned back into characters. A one-second timer updates the clock, the lock-key
 * labels and the model's notion of now, and the destructor saves the layout.
 */
#include "FMain.h"

#include "FTrelvoSettings.h"
#include "LockKeys.h"
#include "records/clsOrvikSettings.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Pixel sizes of the header's height, the button column's width and the key-code label in the
// status bar.
constexpr int HeaderHeight = 41;
constexpr int ButtonPanelWidth = 127;
constexpr int StatusKeyPanelWidth = 200;

// "MS Sans Serif" where it exists; the platform's sans serif elsewhere.
QFont BoardFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(pixelSize);
    return font;
}

// The captions separate their lines with carriage returns.
QString DisplayCaption(const QString &caption)
{
    // The "\r\n" pairs are replaced before the lone "\r", so "Driver\r\nIn/Out" becomes
    // "Driver\nIn/Out"; replacing "\r" first would leave two line breaks.
    return QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// The board's colours as the grid paints them.
class TColourProxy : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // A copy of the grid's palette, taken in the window's constructor, which supplies the
    // highlight colours.
    QPalette palette;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the background and foreground roles are translated from the model's colour roles;
        // every other role passes through unchanged.
        if (role == Qt::BackgroundRole)
            return Colour(QIdentityProxyModel::data(index, TBoardModel::BackgroundColourRole));
        if (role == Qt::ForegroundRole)
            return Colour(QIdentityProxyModel::data(index, TBoardModel::FontColourRole));
        return QIdentityProxyModel::data(index, role);
    }

private:
    QVariant Colour(const QVariant &value) const
    {
        const auto colour = static_cast<TColor>(value.toUInt());
        switch (colour) {
        // An invalid variant lets the view fall back to its own default colour.
        case clDefault: return {};
        case clHighlight: return palette.color(QPalette::Active, QPalette::Highlight);
        case clHighlightText: return palette.color(QPalette::Active, QPalette::HighlightedText);
        // Any other value is read as an RGB colour.
        default: return QColor::fromRgb(colour);
        }
    }
};

// The current row and the tagged ones are both drawn in the selected colours, so each gets a
// mark of its own: a frame around the current row, and a tick at the start of a tagged one.
// Tagged, current, and both are then told apart at a glance.
class TRowMarks : public QStyledItemDelegate {
public:
    TRowMarks(const TBoardModel &board, QObject *parent) : QStyledItemDelegate(parent), m_board(board) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem plain = option;
        // The focus state is removed so that the style draws no focus rectangle; the orange frame
        // marks the current row instead.
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        // The tick is drawn only in the first column, once per tagged row.
        if (index.column() == 0 && index.data(TBoardModel::TaggedRole).toBool())
            PaintTick(painter, option.rect);
        if (index.row() == m_board.CurrentRow())
            PaintFrame(painter, option.rect, index);
    }

private:
    static void PaintTick(QPainter *painter, const QRect &cell)
    {
        // The tick's side is the cell height less 8, capped at 22: a 44-pixel row gets 22, a
        // 28-pixel row gets 20.
        const int side = std::min(cell.height() - 8, 22);
        const QRect box(cell.left() + 5, cell.center().y() - side / 2, side, side);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::white, 1.5));
        painter->setBrush(TickColour);
        painter->drawRoundedRect(box, 3, 3);
        painter->setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick's corners are fractions of the side. For side 20 they sit at (4.4, 10.4), (8.4,
        // 14.8) and (16, 5.6) from the box's top left.
        const QPointF points[] = {{box.left() + side * 0.22, box.top() + side * 0.52},
                                  {box.left() + side * 0.42, box.top() + side * 0.74},
                                  {box.left() + side * 0.80, box.top() + side * 0.28}};
        painter->drawPolyline(points, 3);
        // Saving and restoring keeps the pen, brush and antialiasing from leaking into the next
        // cell painted.
        painter->restore();
    }

    static void PaintFrame(QPainter *painter, const QRect &r, const QModelIndex &index)
    {
        constexpr int Width = 3;
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(FrameColour);
        painter->drawRect(r.left(), r.top(), r.width(), Width);
        // QRect's bottom is inclusive, hence the +1: for a cell at top 0 with height 30, bottom is
        // 29 and the bar covers rows 27 to 29.
        painter->drawRect(r.left(), r.bottom() - Width + 1, r.width(), Width);
        // Side bars go only on the first and last columns, so the cells of the row together draw
        // one frame around it.
        if (index.column() == 0)
            painter->drawRect(r.left(), r.top(), Width, r.height());
        if (index.column() == index.model()->columnCount() - 1)
            painter->drawRect(r.right() - Width + 1, r.top(), Width, r.height());
        painter->restore();
    }

    static inline const QColor FrameColour{255, 140, 0};  // seen on black, silver, yellow and white rows
    static inline const QColor TickColour{0, 128, 0};
    const TBoardModel &m_board;
};

QPushButton *NewButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(DisplayCaption(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(BoardFont(16));
    button->setFocusPolicy(Qt::NoFocus);  // the grid keeps the keypad
    // The layout shares the panel's height out evenly among the buttons shown (one of Group
    // and Driver In/Out is always hidden); a button never asks for more, so switching views
    // never makes the window taller.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    return button;
}

}  // namespace

TfrmMain::TfrmMain(TAdoConnection &connection, TBoardSettingsSource settings, TGridLayoutStore layoutStore, QWidget *parent)
    : QMainWindow(parent), m_board(connection, std::move(settings)), m_layoutStore(std::move(layoutStore))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Invoice Allocation to Drivers"));

    auto *central = new QWidget(this);
    // The header label shows the board's caption, as UpdateControls sets it.
    pnlViewStatus = new QLabel(central);
    pnlViewStatus->setObjectName(QStringLiteral("pnlViewStatus"));
    pnlViewStatus->setFixedHeight(HeaderHeight);
    pnlViewStatus->setAlignment(Qt::AlignCenter);
    pnlViewStatus->setFont(BoardFont(21));
    pnlViewStatus->setFrameStyle(QFrame::Panel | QFrame::Raised);

    gridInvoices = new QTableView(central);
    gridInvoices->setObjectName(QStringLiteral("gridInvoices"));
    auto *colours = new TColourProxy(this);
    // The palette is copied before the proxy is handed to the grid, so highlight colours are set
    // from the first paint.
    colours->palette = gridInvoices->palette();
    colours->setSourceModel(&m_board.Model());
    m_colours = colours;
    gridInvoices->setModel(m_colours);
    // The delegate reads the current row from the source model; the identity proxy keeps row
    // numbers the same in both.
    gridInvoices->setItemDelegate(new TRowMarks(m_board.Model(), gridInvoices));
    // Rows are drawn selected by the board's colours: the current row and the tagged ones.
    gridInvoices->setSelectionMode(QAbstractItemView::NoSelection);
    gridInvoices->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridInvoices->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridInvoices->setTabKeyNavigation(false);
    // Rows are one line high: a wrapped second line would never show, so the line is cut
    // with an ellipsis instead.
    gridInvoices->setWordWrap(false);
    gridInvoices->setTextElideMode(Qt::ElideRight);
    gridInvoices->setShowGrid(true);
    gridInvoices->setFont(BoardFont(19));
    gridInvoices->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gridInvoices->verticalHeader()->hide();
    gridInvoices->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is one and a half font heights plus 4 pixels; a font 22 pixels high gives rows of
    // 37.
    gridInvoices->verticalHeader()->setDefaultSectionSize(QFontMetrics(gridInvoices->font()).height() * 3 / 2 + 4);
    QHeaderView *titles = gridInvoices->horizontalHeader();
    titles->setFont(BoardFont(16));
    titles->setDefaultAlignment(Qt::AlignCenter);
    titles->setSectionsMovable(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setHighlightSections(false);
    titles->setMinimumSectionSize(12);
    // The grid itself is filtered for keys, and its viewport is filtered for resizes and mouse
    // releases.
    gridInvoices->installEventFilter(this);
    gridInvoices->viewport()->installEventFilter(this);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The grid takes all spare width, while the button panel keeps its fixed width.
    body->addWidget(gridInvoices, 1);
    body->addWidget(BuildButtons());
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlViewStatus);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    BuildMenus();
    BuildStatusBar();

    TBoardModel &model = m_board.Model();
    // New rows and the minute's times may need a time column wider.
    connect(&model, &QAbstractItemModel::modelReset, this, &TfrmMain::ApplyColumnWidths);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &TfrmMain::ApplyColumnWidths);
    // A change with no roles listed may touch the text, so it also triggers a recomputation of
    // widths; colour-only changes do not.
    connect(&model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
        if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
            ApplyColumnWidths();
    });
    // The current row is kept in step both ways: the model moves the view through ShowCurrentRow,
    // and the view moves the model through SetCurrentRow.
    connect(&model, &TBoardModel::CurrentRowChanged, this, &TfrmMain::ShowCurrentRow);
    connect(gridInvoices->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_board.Model().SetCurrentRow(current.row());
    });
    connect(titles, &QHeaderView::sectionResized, this, [this](int column, int, int newSize) { ColumnResized(column, newSize); });
    connect(&m_board, &TDispatchBoard::Changed, this, &TfrmMain::UpdateControls);
    connect(&m_board, &TDispatchBoard::QuitConfirmed, this, &QWidget::close);
    connect(&m_board, &TDispatchBoard::BusyChanged, this, [this](bool busy) {
        // The override cursor is a stack in QApplication, so the flag keeps one push per busy
        // period and lets the destructor pop a push still pending.
        if (busy == m_busy)
            return;
        m_busy = busy;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });

    // The saved layout is applied to the model before the first UpdateControls and before any
    // widths are computed.
    model.SetLayout(m_layoutStore.Read());
    UpdateControls();

    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &TfrmMain::ClockTick);
    m_clock.start();
    // The first tick runs at once, so the clock and the lock keys show before a second has passed.
    ClockTick();
}

TfrmMain::~TfrmMain()
{
    // The layout is written back here, including any character widths changed by the user's
    // resizes.
    m_layoutStore.Write(m_board.Model().Layout());
    if (m_busy)
        QApplication::restoreOverrideCursor();
}

QWidget *TfrmMain::BuildButtons()
{
    PnlButtons = new QWidget(this);
    PnlButtons->setObjectName(QStringLiteral("PnlButtons"));
    PnlButtons->setFixedWidth(ButtonPanelWidth);
    BtnUp = NewButton(PnlButtons, "BtnUp", QStringLiteral("  (8)"));
    BtnUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    BtnDown = NewButton(PnlButtons, "BtnDown", QStringLiteral("  (2)"));
    BtnDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    // Both arrow buttons get 32-pixel icons beside their keypad digit.
    for (QPushButton *arrow : {BtnUp, BtnDown})
        arrow->setIconSize(QSize(32, 32));
    btnTagUntag = NewButton(PnlButtons, "btnTagUntag", QStringLiteral("Tag/Untag (6)"));
    btnGroup = NewButton(PnlButtons, "btnGroup", QStringLiteral("Group (7)"));
    BtnMark = NewButton(PnlButtons, "BtnMark", QStringLiteral("Assign (4)"));
    BtnDriverLeaving = NewButton(PnlButtons, "BtnDriverLeaving", QStringLiteral("Driver\r\nIn/Out\r\n(Enter)"));
    BtnSwitchView = NewButton(PnlButtons, "BtnSwitchView", QStringLiteral("Switch\r\n View  (5)"));
    BtnQuit = NewButton(PnlButtons, "BtnQuit", QStringLiteral("Quit (0)"));

    auto *column = new QVBoxLayout(PnlButtons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Each button gets an equal stretch, so the shown buttons share the panel's height evenly.
    for (QPushButton *b : {BtnUp, BtnDown, btnTagUntag, btnGroup, BtnMark, BtnDriverLeaving, BtnSwitchView, BtnQuit})
        column->addWidget(b, 1);

    connect(BtnUp, &QPushButton::clicked, this, [this] { m_board.Prior(); });
    connect(BtnDown, &QPushButton::clicked, this, [this] { m_board.Next(); });
    connect(btnTagUntag, &QPushButton::clicked, this, [this] { m_board.MarkRecord(); });
    connect(btnGroup, &QPushButton::clicked, this, [this] { m_board.ToggleGrouping(); });
    connect(BtnMark, &QPushButton::clicked, this, [this] { m_board.AssignOrReassign(); });
    connect(BtnDriverLeaving, &QPushButton::clicked, this, [this] { m_board.DriverInOut(); });
    connect(BtnSwitchView, &QPushButton::clicked, this, [this] { m_board.SwitchView(); });
    connect(BtnQuit, &QPushButton::clicked, this, [this] { m_board.ConfirmQuit(); });
    return PnlButtons;
}

void TfrmMain::ShowTrelvoSettings()
{
    // Without the global settings object, the menu item does nothing.
    if (!OrvikSettings)
        return;
    TfrmTrelvoSettings form(OrvikSettings->GlobalSettings, this);
    // The board is told of new settings only when the dialog is accepted.
    if (form.exec() == QDialog::Accepted)
        m_board.SettingsChanged();
}

void TfrmMain::BuildMenus()
{
    QMenu *settingsMenu = menuBar()->addMenu(QStringLiteral("Settings"));
    QAction *orvikSettings = settingsMenu->addAction(QStringLiteral("Orvik Settings"));
    orvikSettings->setObjectName(QStringLiteral("OrvikSettings1"));
    QAction *trelvoSettings = settingsMenu->addAction(QStringLiteral("Trelvo Settings"));
    trelvoSettings->setObjectName(QStringLiteral("TrelvoSettings1"));
    connect(orvikSettings, &QAction::triggered, this, [this] { m_board.OrvikSettingsClick(); });
    connect(trelvoSettings, &QAction::triggered, this, [this] { m_board.TrelvoSettingsClick(); });
    connect(&m_board, &TDispatchBoard::TrelvoSettingsRequested, this, &TfrmMain::ShowTrelvoSettings);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->setFont(BoardFont(16));
    struct TItem {
        const char *name, *caption, *shortcut;
        void (TDispatchBoard::*action)();
    };
    // Each entry gives the menu item's object name, caption, single-digit shortcut and the board
    // method it runs. The Switch entry has no method pointer and is handled in the lambda below.
    static constexpr TItem Items[] = {
        {"mnuAssign", "&Assign", "4", &TDispatchBoard::AssignOrReassign},
        {"Prior1", "&Prior", "8", &TDispatchBoard::Prior},
        {"Next1", "&Next", "2", &TDispatchBoard::Next},
        {"Switch1", "&Switch", "5", nullptr},
        {"Quit1", "&Quit", "0", &TDispatchBoard::ConfirmQuit},
    };
    for (const TItem &item : Items) {
        QAction *action = PopupMenu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        addAction(action);  // the shortcuts work while the menu is closed
        const auto run = item.action;
        // The member pointer is captured by value; when it is null, SwitchView is called directly.
        connect(action, &QAction::triggered, this, [this, run] {
            if (run)
                (m_board.*run)();
            else
                m_board.SwitchView();
        });
    }
    // The window, the grid and the header label all open the same pop-up menu at the clicked
    // point, mapped to screen coordinates.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(gridInvoices), static_cast<QWidget *>(pnlViewStatus)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &pos) { PopupMenu->popup(w->mapToGlobal(pos)); });
    }
}

void TfrmMain::BuildStatusBar()
{
    // The labels start as children of the window; adding them to the status bar moves them into
    // it.
    const auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblKeyCode = label("lblKeyCode");
    lblKeyCode->setFixedWidth(StatusKeyPanelWidth);
    lblStatusText = label("lblStatusText");
    lblDateTime = label("lblDateTime");
    lblNumLock = label("lblNumLock");
    lblCapsLock = label("lblCapsLock");
    statusBar()->addWidget(lblKeyCode);
    statusBar()->addWidget(lblStatusText, 1);
    // The date and lock-key labels stay at the right end of the status bar.
    for (QLabel *info : {lblDateTime, lblNumLock, lblCapsLock})
        statusBar()->addPermanentWidget(info);
}

void TfrmMain::UpdateControls()
{
    pnlViewStatus->setText(m_board.HeaderCaption());
    BtnMark->setText(DisplayCaption(m_board.MarkCaption()));
    btnGroup->setText(DisplayCaption(m_board.GroupCaption()));
    // Group and Driver In/Out are shown or hidden as the board decides for the current view.
    btnGroup->setVisible(m_board.GroupVisible());
    BtnDriverLeaving->setVisible(m_board.DriverLeavingVisible());
}

int TfrmMain::CharWidth() const
{
    // The width of a '0' in the grid's font is the unit for the layout's character widths.
    return QFontMetrics(gridInvoices->font()).horizontalAdvance(u'0');
}

int TfrmMain::Padding() const
{
    // Padding is twice the style's horizontal focus-frame margin plus 6; a margin of 2 gives 10
    // pixels.
    return 2 * gridInvoices->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gridInvoices) + 6;
}

int TfrmMain::WholeTextWidth(int column) const
{
    const TBoardModel &model = m_board.Model();
    const TBoardField field = model.FieldAt(column);
    if (!BoardFields::IsTime(field))
        return 0;
    const QFont font = gridInvoices->font();
    constexpr size_t MostRemembered = 20'000;  // date-times shown over weeks
    // The width cache is emptied when the grid's font changes, since the cached widths belong to
    // the old font. It is also emptied once it exceeds 20,000 texts, which keeps it from growing
    // without bound.
    if (font != m_measuredFont || m_textWidths.size() > MostRemembered) {
        m_textWidths.clear();
        m_measuredFont = font;
    }
    const QFontMetrics metrics(font);
    int widest = 0;
    // Every row is scanned, and each text not yet cached is measured once and stored.
    for (const TBoardRow &row : model.Rows()) {
        const QString text = model.Text(row, field);
        auto width = m_textWidths.find(text);
        if (width == m_textWidths.end())
            width = m_textWidths.emplace(text, metrics.horizontalAdvance(text)).first;
        widest = std::max(widest, width->second);
    }
    // When every text measures zero wide, the column returns 0 and is treated as an ordinary
    // flexible column.
    return widest > 0 ? widest + Padding() : 0;
}

void TfrmMain::ApplyColumnWidths()
{
    const TBoardModel &model = m_board.Model();
    QList<int> natural, least;
    int fixedTotal = 0, flexibleTotal = 0;
    for (int c = 0; c < model.columnCount(); ++c) {
        int width = 0;
        // A field missing from the layout keeps width 0; when a field appears twice, the last
        // match wins.
        for (const TGridColumn &column : model.Layout().Columns())
            if (column.field == model.FieldAt(c))
                width = column.width * CharWidth() + Padding();
        natural.append(width);
        least.append(WholeTextWidth(c));
        // Time columns with measured text are fixed at the larger of their layout width and their
        // text width. All other columns share the space that is left.
        if (least.back() > 0)
            fixedTotal += std::max(width, least.back());
        else
            flexibleTotal += width;
    }
    // A wide screen spreads the columns over the grid instead of leaving half of it empty, and
    // a layout a little too wide is narrowed rather than scrolled; the saved widths stay the
    // layout's. Times keep their whole text: the other columns give way for them.
    constexpr double MostNarrowed = 0.75;
    const int available = gridInvoices->viewport()->width() - fixedTotal;
    // For example, with a viewport of 1000 pixels, fixed columns of 200 and flexible columns
    // totalling 640, the scale is 800/640 = 1.25. If only 400 pixels were left, 0.625 would be
    // clamped to 0.75. With no flexible width at all, the scale stays 1.
    m_widthScale = flexibleTotal > 0 ? std::max(MostNarrowed, double(available) / flexibleTotal) : 1.0;
    // The flag stops sectionResized, which setColumnWidth also emits, from being stored as a
    // user's resize.
    m_applyingWidths = true;
    for (int c = 0; c < natural.size(); ++c)
        gridInvoices->setColumnWidth(c, least[c] > 0 ? std::max(natural[c], least[c]) : int(natural[c] * m_widthScale));
    m_applyingWidths = false;
}

void TfrmMain::ColumnResized(int column, int newSize)
{
    if (m_applyingWidths)
        return;
    // The pixels are turned back into characters. At scale 1.25, a 250-pixel column becomes 200,
    // less 10 of padding is 190, and at 10 pixels per character that gives 19 characters, never
    // fewer than 1.
    const int chars = qRound((newSize / m_widthScale - Padding()) / double(CharWidth()));
    m_board.Model().SetColumnWidth(column, std::max(1, chars));
}

void TfrmMain::ShowCurrentRow(int row)
{
    // Rows outside the proxy's range are ignored.
    if (row < 0 || row >= m_colours->rowCount())
        return;
    // The current column is kept when the row moves; with no current index it becomes 0, and it is
    // clamped to the last column.
    const int column = std::max(gridInvoices->currentIndex().column(), 0);
    const QModelIndex index = m_colours->index(row, std::min(column, m_colours->columnCount() - 1));
    if (gridInvoices->currentIndex() != index)
        gridInvoices->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    gridInvoices->scrollTo(index);
}

void TfrmMain::ClockTick()
{
    lblDateTime->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd MMM yy hh:mm:ss")));
    const TLockKeys keys = ReadLockKeys();
    const auto show = [](QLabel *label, const char *caption, std::optional<bool> on) {
        // A lock key whose state could not be read has its label hidden.
        label->setVisible(on.has_value());
        if (on)
            label->setText(QString::fromLatin1(caption) + (*on ? QStringLiteral(" On") : QStringLiteral(" Off")));
    };
    show(lblNumLock, "Num:", keys.numLock);
    show(lblCapsLock, "Caps:", keys.capsLock);
    // The model is given the current time every second, so time-based text and colours follow the
    // clock.
    m_board.Model().SetNow(DateTimes::Now());
}

void TfrmMain::BringForward()
{
    // A minimised window comes back maximised, not at its previous size.
    if (isMinimized())
        showMaximized();
    raise();
    activateWindow();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The work below runs only on the first show: the versioned title, the grid's focus and the
    // board's FormShow.
    if (m_shown)
        return;
    m_shown = true;
    setWindowTitle(QStringLiteral("Invoice Allocation to Drivers. Version: ") + QStringLiteral(TRELVO_VERSION));
    gridInvoices->setFocus();
    m_board.FormShow();
}

bool TfrmMain::GridKeyPress(QKeyEvent *event)
{
    const int code = BoardKeys::VirtualKeyCode(event->key(), event->modifiers());
    // The status bar shows the mapped key code, or the platform's native key code when the mapping
    // gives 0.
    lblKeyCode->setText(QString::number(code ? code : static_cast<int>(event->nativeVirtualKey())));
    // A key that the board turns into an action is consumed and goes no further.
    if (m_board.Perform(BoardKeys::ActionFor(event->key(), event->modifiers())))
        return true;
    // Typed characters do nothing on the board (the grid would search its rows with them).
    return !event->text().isEmpty() && event->text().at(0).isPrint();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gridInvoices) {
        if (event->type() == QEvent::ShortcutOverride) {
            // Keypad digits are the grid's, not the menu's main-keyboard shortcuts.
            auto *key = static_cast<QKeyEvent *>(event);
            if (BoardKeys::ActionFor(key->key(), key->modifiers()) != TBoardAction::None) {
                // Accepting the override makes Qt deliver the key as an ordinary key press to the
                // grid, so the window's shortcut for the same digit does not fire.
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            // Returning true here keeps the key from the grid's own handling.
            return GridKeyPress(static_cast<QKeyEvent *>(event));
        }
    } else if (watched == gridInvoices->viewport() && event->type() == QEvent::Resize) {
        // A resized viewport changes the space available, so the scale and every column width are
        // recomputed.
        ApplyColumnWidths();
    } else if (watched == gridInvoices->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a release over a cell toggles the tag on the current row; a release over empty grid
        // space is ignored.
        if (gridInvoices->indexAt(mouse->position().toPoint()).isValid())
            m_board.MarkRecord();
    }
    // All other events continue to the base class's filter.
    return QMainWindow::eventFilter(watched, event);
}
