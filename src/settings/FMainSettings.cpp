/*
 * Builds the settings dialog from the page, group and control tables, while a TSettingsEditor owns
 * every value. Each bound widget reports edits to the editor by the control's name, and after each
 * operation the whole window is redrawn from the editor. Every user action goes through Act, which
 * runs the operation and then ShowState, even when the operation throws. The editor reaches the
 * screen only through the hooks built here, and closing always passes through RequestClose and the
 * editor's CloseQuery.
 */
#include "FMainSettings.h"

#include "ColourBox.h"
#include "SettingWidgets.h"
#include "base/clsEVxException.h"
#include "ui/modWindows.h"
#include "records/clsOrvikSettings.h"
#include "tills/FTillIDSelect.h"
#include "ui/FActivity.h"
#include "ui/FPosForm.h"
#include "ui/FormSettings.h"
#include "ui/TchButton.h"
#include "ui/VxControlsPanel.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The dialog's fixed client size; every page and its groups have to fit inside it, since the
// window cannot be resized.
constexpr int ClientWidth = 782;
constexpr int ClientHeight = 539;
constexpr int FontPixels = 13;
// Width of the "..." browse buttons; the printer link buttons are 12 wider.
constexpr int ListButtonSize = 44;
// Number fields are capped at this width and a stretch takes the rest of their row, so short
// values don't span the column.
constexpr int NumberWidth = 110;

// The kinds AddControls narrows to NumberWidth.
bool IsNumber(TControlKind kind)
{
    return kind == TControlKind::Spin || kind == TControlKind::FloatSpin || kind == TControlKind::Amount ||
           kind == TControlKind::NumberText || kind == TControlKind::Time;
}

// The tables hold C strings; names and captions are compared and shown as Latin-1.
QString Latin1(const char *text)
{
    return QString::fromLatin1(text);
}

TTchButton *NewButton(QWidget *parent, const char *name, const QString &caption, QSize size)
{
    TTchButton *button = NewKitButton(parent, name, caption);
    button->setFixedSize(size);
    return button;
}

// Shows the texts, keeping the list's scroll position when nothing changed.
void ShowEntries(QListWidget *list, const QStringList &texts)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown.append(list->item(i)->text());
    // Any difference rebuilds the whole list, which drops check states and selection; ShowLists
    // sets those again right after.
    if (shown != texts) {
        list->clear();
        list->addItems(texts);
    }
}

void SetCurrentRow(QListWidget *list, int row)
{
    // Leaves the list alone when the row already matches, so a refresh that changes nothing
    // doesn't touch it.
    if (list->currentRow() != row)
        list->setCurrentRow(row);
}

}  // namespace

TfrmSettings::TfrmSettings(TOrvikSettings &settings, QWidget *parent) : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Application Settings"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(FontPixels);
    setFont(font);
    setFixedSize(ClientWidth, ClientHeight);

    // Created before the editor's hooks use it; ChooseTill reuses this one selector for every
    // choice.
    TillSelector = new TfrmTillIDSelect(this);
    TillSelector->setObjectName(QStringLiteral("TillSelector"));
    // The editor has to exist before BuildPages: Bind and the printer builders reach into it, and
    // BuildPrinterSetup keeps references to its Links.
    m_editor = std::make_unique<TSettingsEditor>(settings, Hooks(settings));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 0);
    layout->setSpacing(2);
    lblTitle = new QLabel(QStringLiteral("Application Settings"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    lblTitle->hide();
    layout->addWidget(lblTitle);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(Latin1(SettingPages::Top));
    layout->addWidget(PageControl, 1);
    // BuildPages fills m_controls, m_groups and the inner page controls; BuildBottom then makes
    // the Apply, Revert and Close buttons that ShowState sets.
    BuildPages();
    BuildBottom();
    layout->addWidget(pnlBottom);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);

    // Both need the inner page controls, the bottom buttons and the lists built above, so they run
    // last.
    ShowFirstPages();
    ShowState();

    // Ctrl+Tab turns the pages around the focus, whichever control holds it (a list box
    // would keep the key for itself).
    const auto turn = [this](int step) {
        // Walks up from the focused widget to the nearest tab widget, so an inner page control
        // turns before the top one.
        for (QWidget *w = focusWidget(); w && w != this; w = w->parentWidget())
            if (auto *pages = qobject_cast<QTabWidget *>(w)) {
                // Adding the count keeps a backward step positive: with 3 pages on page 0 and step
                // -1, (0 - 1 + 3) % 3 = 2, the last page.
                pages->setCurrentIndex((pages->currentIndex() + step + pages->count()) % pages->count());
                return;
            }
        // With no tab widget above the focus, or no focus at all, the top pages turn.
        PageControl->setCurrentIndex((PageControl->currentIndex() + step + PageControl->count()) % PageControl->count());
    };
    // Ctrl+Shift+Tab is bound both as Backtab and as Tab, so it turns back whichever key the shift
    // produces.
    const struct {
        QKeySequence keys;
        int step;
    } turns[] = {{Qt::CTRL | Qt::Key_Tab, 1}, {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1}, {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1}};
    for (const auto &t : turns)
        connect(new QShortcut(t.keys, this), &QShortcut::activated, this, [turn, step = t.step] { turn(step); });
}

TfrmSettings::~TfrmSettings() = default;

TSettingsEditorHooks TfrmSettings::Hooks(TOrvikSettings &settings)
{
    TSettingsEditorHooks hooks;
    // Gives the editor whether the selector was accepted and the IDs of its SelectedTill and
    // ThisTill, read after Execute returns.
    hooks.ChooseTill = [this, &settings] {
        TillSelector->SetAdoConnection(settings.AdoConnection());
        TillSelector->SetAllowEdit(true);
        const bool accepted = TillSelector->Execute();
        return TTillChoice{accepted, TillSelector->SelectedTill.TillID(), TillSelector->ThisTill.TillID()};
    };
    // Cancelling returns no value, so the editor can tell it apart from a chosen file.
    hooks.ChoosePicture = [this](const QString &start) -> std::optional<QString> {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Logo"), start,
                                                          QStringLiteral("Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.ico);;All files (*)"));
        return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
    };
    // Only checks that the file reads as an image; the image itself is dropped, and the reader's
    // message is thrown as an Exception.
    hooks.LoadPicture = [](const QString &file) {
        QImageReader reader(file);
        if (reader.read().isNull())
            throw Exception(reader.errorString());
    };
    hooks.PrinterNames = [] { return QPrinterInfo::availablePrinterNames(); };
    hooks.ChooseFolder = [this](const QString &title) -> std::optional<QString> {
        const QString folder = QFileDialog::getExistingDirectory(this, title, QString(), QFileDialog::ShowDirsOnly);
        // The folder comes back with native separators; cancelling gives no value.
        return folder.isEmpty() ? std::nullopt : std::optional<QString>(QDir::toNativeSeparators(folder));
    };
    // Each call makes a new progress window owned by the caller through the unique_ptr.
    hooks.ShowProgress = [] { return std::make_unique<TActivityProgress>(); };
    return hooks;
}

void TfrmSettings::SetPrintTestSlip(std::function<bool(const TOrvikPrintersItem &)> print)
{
    // Sets the editor's hook after construction, then redraws the window from the editor.
    m_editor->Hooks().PrintTestSlip = std::move(print);
    ShowState();
}

// ---- Building the window from the tables

QTabWidget *TfrmSettings::NewPageControl(const char *name, QWidget *page)
{
    // The tab widget fills the page through a new layout, so the page must not have one yet.
    auto *pages = new QTabWidget(page);
    pages->setObjectName(Latin1(name));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pages, 1);
    // A page shown gets the focus, so the keys go on from there.
    connect(pages, &QTabWidget::currentChanged, pages, [pages] {
        if (QWidget *shown = pages->currentWidget())
            shown->setFocus();
    });
    return pages;
}

void TfrmSettings::BuildPages()
{
    // Maps each page control's object name to its widget, starting with the top one; container
    // pages below add theirs as they are met.
    QHash<QString, QTabWidget *> pageControls{{Latin1(SettingPages::Top), PageControl}};
    QHash<QString, QWidget *> pages;
    for (const TSettingsPage &pageRow : SettingsPages()) {
        auto *page = new QWidget;
        page->setObjectName(Latin1(pageRow.name));
        page->setFocusPolicy(Qt::TabFocus);
        // The row's page control must already be in pageControls; a name not yet added gives a
        // null widget here.
        pageControls.value(Latin1(pageRow.pageControl))->addTab(page, Latin1(pageRow.caption));
        pages.insert(page->objectName(), page);
        // The page controls inside the pages come before those pages' own pages.
        if (page->objectName() == QLatin1String("tabSpecificComp")) {
            // BuildSelectedTill gives the page its layout, and the page control goes below the
            // till group in that layout; NewPageControl makes a layout of its own, so it would not
            // fit here.
            BuildSelectedTill(page);
            pagectrlSpecificComputer = new QTabWidget(page);
            pagectrlSpecificComputer->setObjectName(Latin1(SettingPages::SpecificComputer));
            page->layout()->addWidget(pagectrlSpecificComputer);
            pageControls.insert(pagectrlSpecificComputer->objectName(), pagectrlSpecificComputer);
            connect(pagectrlSpecificComputer, &QTabWidget::currentChanged, pagectrlSpecificComputer,
                    [this] { pagectrlSpecificComputer->currentWidget()->setFocus(); });
        } else if (page->objectName() == QLatin1String("tabAll")) {
            pagectrlAllComputers = NewPageControl(SettingPages::AllComputers, page);
            pageControls.insert(pagectrlAllComputers->objectName(), pagectrlAllComputers);
        } else if (page->objectName() == QLatin1String("tabProgram")) {
            pgcProgram = NewPageControl(SettingPages::Program, page);
            // Eleven pages: their tabs fit side by side only with less padding.
            pgcProgram->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 9px; }"));
            pageControls.insert(pgcProgram->objectName(), pgcProgram);
        } else if (page->objectName() == QLatin1String("tabGeneral")) {
            // The printer definitions page control is kept only in the map, under its table name.
            pageControls.insert(Latin1(SettingPages::PrinterDefinitions), NewPageControl(SettingPages::PrinterDefinitions, page));
        }
    }
    connect(PageControl, &QTabWidget::currentChanged, PageControl, [this] { PageControl->currentWidget()->setFocus(); });
    // Groups come after every page exists, since a group row names its page; each page gets only
    // its own groups, so the hash's order does not matter.
    for (auto page = pages.cbegin(); page != pages.cend(); ++page)
        AddChildGroups(page.key(), page.value());
    // These look up groups and controls by name in m_groups, m_controls and m_fields, so they need
    // the groups built.
    BuildDepartments();
    BuildLogo();
    BuildBackup();
    BuildImagingExample();
    BuildPrinterSetup(pages.value(QStringLiteral("tabPrinterSetup")));
    BuildPrinterDefinitions(pages.value(QStringLiteral("tabPrinterDefinitions")));
}

// The groups of a page or a group, in their columns, each column topped up with space.
void TfrmSettings::AddChildGroups(const QString &container, QWidget *containerWidget)
{
    QList<QVBoxLayout *> columns;
    for (const TSettingsGroup &groupRow : SettingsGroups()) {
        if (Latin1(groupRow.container) != container)
            continue;
        // A column number grows the list up to it: a lone group in column 2 makes columns 0 and 1
        // too, which hold only stretch yet still take their share of the width.
        while (columns.size() <= groupRow.column)
            columns.append(new QVBoxLayout);
        std::vector<TSettingControl> controls;
        // The till table's controls come before the shop table's within a group.
        for (auto table : {TillSettingControls(), ShopSettingControls()})
            for (const TSettingControl &control : table)
                if (Latin1(control.group) == Latin1(groupRow.name))
                    controls.push_back(control);
        QWidget *group = BuildGroup(groupRow.name, Latin1(groupRow.title), groupRow.columns, controls, containerWidget);
        if (groupRow.hint)
            SetSettingHint(group, Latin1(groupRow.hint));
        // The note goes above the group's controls.
        if (groupRow.note)
            static_cast<QBoxLayout *>(group->layout())->insertWidget(0, new QLabel(Latin1(groupRow.note), group));
        group->setHidden(groupRow.hidden);
        columns[groupRow.column]->addWidget(group);
        // Groups can hold groups: the group's own name is the container of the next level.
        AddChildGroups(group->objectName(), group);
    }
    // A container with no groups keeps its layout as it is.
    if (columns.isEmpty())
        return;
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    for (QVBoxLayout *column : columns) {
        column->addStretch(1);
        row->addLayout(column, 1);
    }
    // Pages and groups may have a layout already, such as a group from BuildGroup or a page
    // holding a page control; the row of columns goes below what is there.
    if (!containerWidget->layout()) {
        auto *layout = new QVBoxLayout(containerWidget);
        layout->setContentsMargins(4, 4, 4, 4);
    }
    static_cast<QBoxLayout *>(containerWidget->layout())->addLayout(row, 1);
}

QWidget *TfrmSettings::BuildGroup(const char *name, const QString &title, int columns, std::span<const TSettingControl> controls,
                                  QWidget *parent)
{
    // An untitled group is a plain widget with no top margin; either way it is registered in
    // m_groups under its name, for later lookup and for visibility in ShowState.
    QWidget *group = title.isEmpty() ? new QWidget(parent) : new QGroupBox(title, parent);
    group->setObjectName(Latin1(name));
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(6, title.isEmpty() ? 0 : 2, 6, 3);
    layout->setSpacing(2);
    m_groups.insert(group->objectName(), group);
    AddControls(group, columns, controls);
    return group;
}

// A group's controls in table order, filling its columns one after the other.
void TfrmSettings::AddControls(QWidget *group, int columns, std::span<const TSettingControl> controls)
{
    if (controls.empty())
        return;
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // Rounded up: 7 controls in 2 columns give perColumn 4, so the first column takes 4 and the
    // second 3.
    const size_t perColumn = (controls.size() + static_cast<size_t>(columns) - 1) / static_cast<size_t>(columns);
    QFormLayout *form = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        // Each perColumn-th control starts a new form column.
        if (i % perColumn == 0) {
            form = new QFormLayout;
            form->setVerticalSpacing(2);
            form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            row->addLayout(form, 1);
        }
        const TSettingControl &control = controls[i];
        QWidget *widget = CreateSettingWidget(control, group);
        Bind(control, widget);
        // Ticks, radios and controls without a caption bring their own text and take the whole
        // row.
        if (control.kind == TControlKind::Check || control.kind == TControlKind::Radio || !control.caption) {
            form->addRow(widget);
        } else {
            auto *field = new QHBoxLayout;
            field->setSpacing(4);
            if (control.prefix)
                field->addWidget(new QLabel(Latin1(control.prefix), group));
            field->addWidget(widget, 1);
            if (control.suffix)
                field->addWidget(new QLabel(Latin1(control.suffix), group));
            if (IsNumber(control.kind)) {
                widget->setMaximumWidth(NumberWidth);
                field->addStretch(1);
            }
            // m_fields lets BuildLogo and BuildBackup add browse buttons beside the field later.
            m_fields.insert(control.Name(), field);
            auto *label = new QLabel(Latin1(control.caption), group);
            label->setBuddy(widget);
            form->addRow(label, field);
        }
        if (control.hidden)
            form->setRowVisible(form->rowCount() - 1, false);
        if (control.note) {
            auto *note = new QLabel(Latin1(control.note), group);
            note->setObjectName(control.Name() + QStringLiteral("Note"));
            note->setWordWrap(true);
            // The note is a wrapped line of its own under the control, with an empty label.
            form->addRow(QString(), note);
        }
    }
    static_cast<QBoxLayout *>(group->layout())->addLayout(row);
}

void TfrmSettings::Bind(const TSettingControl &control, QWidget *widget)
{
    // m_controls keys each widget and kind by the control's name; ShowState walks it, and the
    // editor knows the setting by the same name.
    m_controls.insert(control.Name(), {widget, control.kind});
    const QString name = control.Name();
    const TControlKind kind = control.kind;
    // A box being typed in keeps its text as typed; lists and ticks show what the edit made of them.
    const bool typed = kind == TControlKind::Text || kind == TControlKind::NumberText || kind == TControlKind::Amount ||
                       kind == TControlKind::Device || kind == TControlKind::Time || kind == TControlKind::Lines;
    // Act passes the widget as the one being edited, and ShowState then leaves only its value
    // alone; its entries and enabled state are still refreshed.
    OnSettingWidgetEdited(widget, kind, [this, name, widget, kind, typed] {
        Act([&] { m_editor->Edit(name, SettingWidgetValue(widget, kind)); }, typed ? widget : nullptr);
    });
}

void TfrmSettings::BuildSelectedTill(QWidget *page)
{
    // This is the page's own layout; BuildPages later adds the page control below the till group
    // in it.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    grpSelectedTill = new QGroupBox(QStringLiteral("Selected Till"), page);
    grpSelectedTill->setObjectName(QStringLiteral("grpSelectedTill"));
    SetSettingHint(grpSelectedTill, QStringLiteral("Select a till here to modify settings for another till"));
    auto *row = new QHBoxLayout(grpSelectedTill);
    row->setContentsMargins(8, 2, 8, 4);
    lblComputerName = new QLabel(grpSelectedTill);
    lblComputerName->setObjectName(QStringLiteral("lblComputerName"));
    lblTillID = new QLabel(grpSelectedTill);
    lblTillID->setObjectName(QStringLiteral("lblTillID"));
    QFont bold = lblComputerName->font();
    bold.setBold(true);
    lblComputerName->setFont(bold);
    lblTillID->setFont(bold);
    row->addWidget(new QLabel(QStringLiteral("Computer Name:"), grpSelectedTill));
    row->addWidget(lblComputerName);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("Till ID:"), grpSelectedTill));
    row->addWidget(lblTillID);
    row->addStretch(1);
    const QSize size(136, 36);
    btnCopyfrom = NewButton(grpSelectedTill, "btnCopyfrom", QStringLiteral("Copy Till Settings"), size);
    btnThisTill = NewButton(grpSelectedTill, "btnThisTill", QStringLiteral("This Till"), size);
    btnSelectTillID = NewButton(grpSelectedTill, "btnSelectTillID", QStringLiteral("Select Till"), size);
    for (TTchButton *button : {btnCopyfrom, btnThisTill, btnSelectTillID})
        row->addWidget(button);
    // The three buttons only call the editor; the computer name and till ID labels are filled by
    // ShowState.
    connect(btnCopyfrom, &TTchButton::OnClick, this, [this] { Act([this] { m_editor->CopyTillSettings(); }); });
    connect(btnThisTill, &TTchButton::OnClick, this, [this] { Act([this] { m_editor->ThisTill(); }); });
    connect(btnSelectTillID, &TTchButton::OnClick, this, [this] { Act([this] { m_editor->SelectTill(); }); });
    layout->addWidget(grpSelectedTill);
}

void TfrmSettings::BuildDepartments()
{
    QWidget *group = m_groups.value(QStringLiteral("grpDepartment"));
    chklstDepartment = new QListWidget(group);
    chklstDepartment->setObjectName(QStringLiteral("chklstDepartment"));
    // The list goes above the group's controls.
    static_cast<QBoxLayout *>(group->layout())->insertWidget(0, chklstDepartment, 1);
    // ShowLists blocks this list's signals while it sets check states, so only a user's tick
    // reaches CheckDepartment.
    connect(chklstDepartment, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        // Row and state are read before Act; the operation captures them by reference.
        const int row = chklstDepartment->row(item);
        const bool checked = item->checkState() == Qt::Checked;
        Act([&] { m_editor->CheckDepartment(row, checked); });
    });
}

void TfrmSettings::BuildLogo()
{
    QWidget *group = m_groups.value(QStringLiteral("grpLogo"));
    QWidget *path = m_controls.value(QStringLiteral("txtLogoPath")).widget;
    auto *box = static_cast<QLineEdit *>(path);
    // The path is never typed: browsing sets it, and a click on the box clears it through the
    // event filter.
    box->setReadOnly(true);
    box->setPlaceholderText(QStringLiteral("(No image loaded)"));
    box->installEventFilter(this);
    btnBrowseLogoPath = NewButton(group, "btnBrowseLogoPath", QStringLiteral("..."), QSize(ListButtonSize, 28));
    // The browse button joins the path's field row kept in m_fields.
    m_fields.value(QStringLiteral("txtLogoPath"))->addWidget(btnBrowseLogoPath);
    connect(btnBrowseLogoPath, &TTchButton::OnClick, this, [this] { Act([this] { m_editor->BrowseLogo(); }); });

    QWidget *preview = m_groups.value(QStringLiteral("grpPreview"));
    // ShowState fills this preview from the editor's logo file.
    imgLogo = new QLabel(preview);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setMinimumHeight(120);
    static_cast<QBoxLayout *>(preview->layout())->addWidget(imgLogo, 1);
}

void TfrmSettings::BuildBackup()
{
    QWidget *group = m_groups.value(QStringLiteral("grpBackup"));
    // Paths 1 and 2 are built alike; each click or browse passes its number to the editor.
    for (int path : {1, 2}) {
        const QString name = QStringLiteral("txtBackupPath%1").arg(path);
        auto *box = static_cast<QLineEdit *>(m_controls.value(name).widget);
        box->setReadOnly(true);
        box->installEventFilter(this);
        TTchButton *browse =
            NewButton(group, path == 1 ? "btnBrowseDir1" : "btnBrowseDir2", QStringLiteral("..."), QSize(ListButtonSize, 28));
        m_fields.value(name)->addWidget(browse);
        connect(browse, &TTchButton::OnClick, this, [this, path] { Act([&] { m_editor->BrowseBackupPath(path); }); });
    }
}

// The look of the customer display's item text: two labels over a picture.
void TfrmSettings::BuildImagingExample()
{
    QWidget *group = m_groups.value(QStringLiteral("grpExample"));
    imgExample = new QLabel(group);
    imgExample->setObjectName(QStringLiteral("imgExample"));
    imgExample->setFixedSize(220, 110);
    imgExample->setAlignment(Qt::AlignCenter);
    imgExample->setFrameShape(QFrame::StyledPanel);
    // The two labels are children of the picture label, placed at fixed offsets over it.
    lblExampleDescription = new QLabel(QStringLiteral(" Item Description "), imgExample);
    lblExampleDescription->setObjectName(QStringLiteral("lblExampleDescription"));
    lblExampleDescription->move(12, 20);
    lblExamplePrice = new QLabel(QStringLiteral(" Item Price "), imgExample);
    lblExamplePrice->setObjectName(QStringLiteral("lblExamplePrice"));
    lblExamplePrice->move(12, 64);
    for (QLabel *label : {lblExampleDescription, lblExamplePrice}) {
        QFont bold = label->font();
        bold.setBold(true);
        bold.setPixelSize(16);
        label->setFont(bold);
        // Fits each label to its bold 16-pixel text after the font change.
        label->adjustSize();
    }
    btnSelectImage = NewButton(group, "btnSelectImage", QStringLiteral("Change Image"), QSize(120, 36));
    auto *layout = static_cast<QBoxLayout *>(group->layout());
    layout->addWidget(imgExample, 0, Qt::AlignHCenter);
    layout->addWidget(btnSelectImage, 0, Qt::AlignRight);
    connect(btnSelectImage, &TTchButton::OnClick, this, [this] { Act([this] { m_editor->ChangeExampleImage(); }); });
}

void TfrmSettings::ShowImagingExample()
{
    // The colours are the stored numbers of the colour settings, read from the editor by control
    // name.
    const QColor text = TColourBox::ToQColor(m_editor->Value(QStringLiteral("colTextColour")).toInt());
    const QColor back = TColourBox::ToQColor(m_editor->Value(QStringLiteral("colBackgrndColour")).toInt());
    const bool transparent = m_editor->Value(QStringLiteral("chkTransparentText")).toBool();
    const QString look =
        QStringLiteral("color: %1; background: %2;").arg(text.name(), transparent ? QStringLiteral("transparent") : back.name());
    // The style sheet is only set when it differs, since each set makes the label restyle.
    for (QLabel *label : {lblExampleDescription, lblExamplePrice})
        if (label->styleSheet() != look)
            label->setStyleSheet(look);
    const QString file = m_editor->ExamplePicture();
    // The file name is kept in a dynamic property, so the picture is loaded and scaled only when
    // the file changes; an empty name or an unreadable file leaves the label blank.
    if (imgExample->property("file").toString() != file) {
        imgExample->setProperty("file", file);
        const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
        imgExample->setPixmap(
            picture.isNull() ? picture : picture.scaled(imgExample->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    }
}

void TfrmSettings::BuildPrinterSetup(QWidget *page)
{
    // Row 0 holds the local list under its category tabs, the move buttons and the available list;
    // row 1 holds the link details across all three columns.
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setHorizontalSpacing(8);

    tabctrlPrinterSettings = new QTabBar(page);
    tabctrlPrinterSettings->setObjectName(QStringLiteral("tabctrlPrinterSettings"));
    for (const char *caption : {"Invoice Printers", "Production Printers", "Creditcard Printers"})
        tabctrlPrinterSettings->addTab(Latin1(caption));
    tabctrlPrinterSettings->setExpanding(false);
    lstPrntLocal = new QListWidget(page);
    lstPrntLocal->setObjectName(QStringLiteral("lstPrntLocal"));
    auto *local = new QVBoxLayout;
    local->setSpacing(0);
    local->addWidget(tabctrlPrinterSettings);
    local->addWidget(lstPrntLocal, 1);
    layout->addLayout(local, 0, 0);

    auto *buttons = new QVBoxLayout;
    buttons->addStretch(1);
    const QSize size(ListButtonSize + 12, 40);
    btnAddAllPrinters = NewButton(page, "btnAddAllPrinters", QStringLiteral("<<"), size);
    btnAddLocalPrinter = NewButton(page, "btnAddLocalPrinter", QStringLiteral("<"), size);
    btnDelLocalPrinter = NewButton(page, "btnDelLocalPrinter", QStringLiteral(">"), size);
    btnDelAllLocalPrinters = NewButton(page, "btnDelAllLocalPrinters", QStringLiteral(">>"), size);
    for (TTchButton *button : {btnAddAllPrinters, btnAddLocalPrinter, btnDelLocalPrinter, btnDelAllLocalPrinters})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons, 0, 1);

    auto *available = new QGroupBox(QStringLiteral("Available Orvik Printers"), page);
    available->setObjectName(QStringLiteral("grpAvailablePrinters"));
    lstPrntAvail = new QListWidget(available);
    lstPrntAvail->setObjectName(QStringLiteral("lstPrntAvail"));
    // Several available printers can be selected and linked at once.
    lstPrntAvail->setSelectionMode(QAbstractItemView::ExtendedSelection);
    (new QVBoxLayout(available))->addWidget(lstPrntAvail);
    layout->addWidget(available, 0, 2);

    // The link detail table gives ordinary setting controls, so BuildGroup binds them and
    // ShowState shows them like any other setting.
    std::vector<TSettingControl> details;
    for (const auto &field : LinkDetailControls())
        details.push_back(field.Control);
    QWidget *group = BuildGroup("grpLinkDetails", QStringLiteral("Printer Details"), 2, details, page);
    btnTestPrint = NewButton(group, "btnTestPrint", QStringLiteral("&Test Print"), QSize(120, 40));
    SetSettingHint(btnTestPrint, QStringLiteral("Print a short test slip on this printer as set up here; nothing is saved"));
    static_cast<QBoxLayout *>(group->layout())->addWidget(btnTestPrint, 0, Qt::AlignRight);
    layout->addWidget(group, 1, 0, 1, 3);
    // Room for the three category tabs side by side.
    lstPrntLocal->setMinimumWidth(tabctrlPrinterSettings->sizeHint().width());
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(2, 2);
    layout->setRowStretch(0, 1);

    // The event filter gives these lists their keys; see eventFilter.
    const auto keyHint = [this](QWidget *list, const QString &text) {
        list->installEventFilter(this);
        SetSettingHint(list, text);
    };
    keyHint(lstPrntAvail, QStringLiteral("Enter links the selected printers to this till"));
    keyHint(lstPrntLocal, QStringLiteral("Delete removes the selected printer from this till"));
    // ShowLists blocks these signals while it redraws, so only the user's choices reach the
    // editor.
    connect(tabctrlPrinterSettings, &QTabBar::currentChanged, this, [this](int tab) { Act([&] { m_editor->Links.SetTab(tab); }); });
    connect(lstPrntLocal, &QListWidget::currentRowChanged, this, [this](int row) { Act([&] { m_editor->Links.SelectLocal(row); }); });
    connect(lstPrntAvail, &QListWidget::itemSelectionChanged, this, [this] {
        QList<int> rows;
        for (const QModelIndex &index : lstPrntAvail->selectionModel()->selectedRows())
            rows.append(index.row());
        Act([&] { m_editor->Links.SelectAvailable(rows); });
    });
    // A reference into the editor, which the dialog owns for as long as the buttons that capture
    // it.
    TTillPrinterLinks &links = m_editor->Links;
    connect(btnAddAllPrinters, &TTchButton::OnClick, this, [this, &links] { Act([&] { links.AddAllPrinters(); }); });
    connect(btnAddLocalPrinter, &TTchButton::OnClick, this, [this, &links] { Act([&] { links.AddSelectedPrinters(); }); });
    connect(btnDelLocalPrinter, &TTchButton::OnClick, this, [this, &links] { Act([&] { links.RemoveSelectedLink(); }); });
    connect(btnDelAllLocalPrinters, &TTchButton::OnClick, this, [this, &links] { Act([&] { links.RemoveAllLinks(); }); });
    connect(btnTestPrint, &TTchButton::OnClick, this, [this, &links] { Act([&] { links.PrintTestSlip(); }); });
}

void TfrmSettings::BuildPrinterDefinitions(QWidget *page)
{
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    auto *all = new QGroupBox(QStringLiteral("All Printers"), page);
    all->setObjectName(QStringLiteral("grpAllPrinters"));
    auto *allLayout = new QVBoxLayout(all);
    lstPrntAll = new QListWidget(all);
    lstPrntAll->setObjectName(QStringLiteral("lstPrntAll"));
    allLayout->addWidget(lstPrntAll, 1);
    pnlPrinterButtons = new TVxControlsPanel(all);
    pnlPrinterButtons->setObjectName(QStringLiteral("pnlPrinterButtons"));
    pnlPrinterButtons->SetBevelOuter(bvNone);
    btnAddPrinter = NewKitButton(pnlPrinterButtons, "btnAddPrinter", QStringLiteral("Add"));
    btnDeletePrinter = NewKitButton(pnlPrinterButtons, "btnDeletePrinter", QStringLiteral("Delete"));
    ArrangeButtonPanel(pnlPrinterButtons);
    allLayout->addWidget(pnlPrinterButtons);
    layout->addWidget(all, 1);

    std::vector<TSettingControl> properties;
    for (const auto &field : PrinterPropertyControls())
        properties.push_back(field.Control);
    QWidget *group = BuildGroup("grpPrinterProperties", QStringLiteral("Selected Printer Properties"), 1, properties, page);
    // The stretch keeps the properties at the top of the group.
    static_cast<QBoxLayout *>(group->layout())->addStretch(1);
    layout->addWidget(group, 1);

    // Insert on the list adds a printer, as the Add button does.
    lstPrntAll->installEventFilter(this);
    SetSettingHint(lstPrntAll, QStringLiteral("Insert adds a printer"));
    TPrinterDefinitions &printers = m_editor->PrinterDefinitions;
    connect(lstPrntAll, &QListWidget::currentRowChanged, this, [this, &printers](int row) { Act([&] { printers.Select(row); }); });
    connect(btnAddPrinter, &TTchButton::OnClick, this, [this, &printers] { Act([&] { printers.AddPrinter(); }); });
    connect(btnDeletePrinter, &TTchButton::OnClick, this, [this, &printers] { Act([&] { printers.DeletePrinter(); }); });
}

void TfrmSettings::BuildBottom()
{
    pnlBottom = new TVxControlsPanel(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlBottom->SetHorizAlignment(taCenter);
    pnlBottom->SetVertAlignment(vaMiddle);
    btnRevert = NewKitButton(pnlBottom, "btnRevert", QStringLiteral("&Revert"));
    btnApply = NewKitButton(pnlBottom, "btnApply", QStringLiteral("&Apply"));
    btnClose = NewKitButton(pnlBottom, "btnClose", QStringLiteral("&Close"));
    ArrangeButtonPanel(pnlBottom);
    // Revert redisplays the settings through the editor; Close goes straight to RequestClose,
    // which runs its own Act.
    connect(btnRevert, &TTchButton::OnClick, this, [this] { Act([this] { m_editor->RedisplayAll(false); }); });
    connect(btnApply, &TTchButton::OnClick, this, [this] { Act([this] { m_editor->SaveChanges(); }); });
    connect(btnClose, &TTchButton::OnClick, this, &TfrmSettings::RequestClose);
}

// ---- Life cycle

void TfrmSettings::ShowFirstPages()
{
    // The inner page controls are reset too, so a reopened dialog starts on the first page of
    // each.
    PageControl->setCurrentIndex(0);
    pagectrlSpecificComputer->setCurrentIndex(0);
    pagectrlAllComputers->setCurrentIndex(0);
    pgcProgram->setCurrentIndex(0);
}

int TfrmSettings::ShowModal()
{
    lblTitle->hide();
    // The button panels are arranged again before each showing.
    ArrangeButtonPanel(pnlBottom);
    ArrangeButtonPanel(pnlPrinterButtons);
    // The editor loads through Act, so the window is drawn from it before it appears.
    Act([this] { m_editor->Show(); });
    ShowFirstPages();
    // The dialog opens centred on this till's invoice monitor.
    CentreOnMonitor(m_settings.ThisTill().InvoiceMonitor(), this);
    PageControl->widget(0)->setFocus();
    // exec returns the code RequestClose passes to done.
    return exec();
}

void TfrmSettings::RequestClose()
{
    // An error in the save leaves here before the window is hidden: it stays open.
    bool closing = false;
    Act([&] {
        // When CloseQuery returns false, the editor stays open and so does the window.
        if (m_editor->CloseQuery()) {
            m_editor->Close();
            closing = true;
        }
    });
    if (closing)
        QDialog::done(mrOk);
}

void TfrmSettings::closeEvent(QCloseEvent *event)
{
    // The close box asks from the event loop, where an error of the save can be reported
    // without leaving the window half closed.
    event->ignore();
    // The zero timer runs RequestClose after this event has been handled.
    QTimer::singleShot(0, this, &TfrmSettings::RequestClose);
}

void TfrmSettings::reject()
{
    // Escape and any other rejection take the same path as the Close button, so they too need
    // CloseQuery's approval.
    RequestClose();
}

bool TfrmSettings::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tip events that reach the dialog show in its status bar; the event is taken so it
        // goes no further.
        StatusBar->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

bool TfrmSettings::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a read-only path box clears that path; the event is not consumed, so the box
    // still gets it.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_controls.value(QStringLiteral("txtLogoPath")).widget)
            Act([this] { m_editor->ClearLogo(); });
        for (int path : {1, 2})
            if (watched == m_controls.value(QStringLiteral("txtBackupPath%1").arg(path)).widget)
                Act([&] { m_editor->ClearBackupPath(path); });
    }
    if (event->type() == QEvent::KeyPress) {
        // The list buttons are for fingers; the keys do the same from the lists.
        const int key = static_cast<QKeyEvent *>(event)->key();
        // On the available list, Insert counts as Enter.
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert;
        if (watched == lstPrntAvail && enter) {
            Act([this] { m_editor->Links.AddSelectedPrinters(); });
            // A handled key returns true so the list does not act on it too.
            return true;
        }
        if (watched == lstPrntLocal && key == Qt::Key_Delete) {
            Act([this] { m_editor->Links.RemoveSelectedLink(); });
            return true;
        }
        if (watched == lstPrntAll && key == Qt::Key_Insert) {
            Act([this] { m_editor->PrinterDefinitions.AddPrinter(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Showing the editor's state

void TfrmSettings::Act(const std::function<void()> &operation, QWidget *editing)
{
    // The guard runs ShowState after a normal return and while an exception from the operation
    // unwinds, so the window always shows the editor's state; the exception still leaves Act for
    // the caller.
    const auto show = qScopeGuard([&] {
        try {
            ShowState(editing);
        } catch (const std::exception &) {
            // The operation's own error is the one to report.
        }
    });
    operation();
}

void TfrmSettings::ShowState(QWidget *editing)
{
    for (auto bound = m_controls.cbegin(); bound != m_controls.cend(); ++bound) {
        QWidget *widget = bound.value().widget;
        // Lists with entries from the editor get them before their value is set, so the value can
        // pick among them.
        if (bound.key() == QLatin1String("cboReportGroup"))
            SetSettingWidgetEntries(widget, m_editor->ReportGroups.Names());
        else if (bound.key() == QLatin1String("cboReportList"))
            SetSettingWidgetEntries(widget, m_editor->Links.ReportEntries());
        else if (bound.value().kind == TControlKind::Device)
            SetSettingWidgetEntries(widget, m_editor->DeviceNames());
        // Values come from the editor by control name; only the widget being edited is skipped.
        if (widget != editing)
            SetSettingWidgetValue(widget, bound.value().kind, m_editor->Value(bound.key()));
        widget->setEnabled(m_editor->Enabled(bound.key()));
    }
    // Visibility is checked only for shop controls and groups whose rows have a visibleKey; the
    // others keep what the tables gave them.
    for (const TSettingControl &control : ShopSettingControls())
        if (control.visibleKey)
            m_controls.value(control.Name()).widget->setVisible(m_editor->Visible(control.Name()));
    for (const TSettingsGroup &group : SettingsGroups())
        if (group.visibleKey)
            m_groups.value(Latin1(group.name))->setVisible(m_editor->Visible(Latin1(group.name)));
    ShowImagingExample();
    // Apply and Revert are enabled only while the editor holds changes.
    btnApply->setEnabled(m_editor->Changed());
    btnRevert->setEnabled(m_editor->Changed());
    lblComputerName->setText(m_editor->ShownComputerName());
    // A till ID of 0 or less shows as blank.
    lblTillID->setText(m_editor->ShownTillID() > 0 ? QString::number(m_editor->ShownTillID()) : QString());

    const QString preview = m_editor->LogoPreview();
    // The logo preview is reloaded on every redraw; an empty or unreadable file clears it.
    const QPixmap picture = preview.isEmpty() ? QPixmap() : QPixmap(preview);
    imgLogo->setPixmap(picture.isNull() ? picture : picture.scaled(QSize(220, 120), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    ShowLists();
}

void TfrmSettings::ShowLists()
{
    const TTillDepartments &departments = m_editor->Departments;
    m_groups.value(QStringLiteral("grpDepartment"))->setVisible(departments.Visible());
    {
        // Signals stay blocked while the lists are redrawn, so the check states, tab and rows set
        // here don't call back into the editor.
        const QSignalBlocker quiet(chklstDepartment);
        QStringList names;
        for (const auto &entry : departments.Entries())
            names.append(entry.Department->Description());
        ShowEntries(chklstDepartment, names);
        // Rows line up with the editor's entries, so row i takes entry i's tick.
        for (int i = 0; i < departments.Entries().size(); ++i)
            chklstDepartment->item(i)->setCheckState(departments.Entries()[i].Checked ? Qt::Checked : Qt::Unchecked);
    }

    const TTillPrinterLinks &links = m_editor->Links;
    {
        const QSignalBlocker quietTabs(tabctrlPrinterSettings), quietLocal(lstPrntLocal), quietAvailable(lstPrntAvail);
        tabctrlPrinterSettings->setCurrentIndex(links.Tab());
        QStringList local;
        for (const TOrvikPrintersItem *link : links.LocalEntries())
            local.append(link->Printer().Name());
        ShowEntries(lstPrntLocal, local);
        SetCurrentRow(lstPrntLocal, links.LocalIndex());
        QStringList available;
        for (const T_PrintersItem *printer : links.AvailableEntries())
            available.append(printer->Name());
        ShowEntries(lstPrntAvail, available);
        for (int i = 0; i < lstPrntAvail->count(); ++i)
            lstPrntAvail->item(i)->setSelected(links.AvailableSelection().contains(i));
    }
    // The add buttons follow CanAdd, the remove buttons CanRemove.
    btnAddLocalPrinter->setEnabled(links.CanAdd());
    btnAddAllPrinters->setEnabled(links.CanAdd());
    btnDelLocalPrinter->setEnabled(links.CanRemove());
    btnDelAllLocalPrinters->setEnabled(links.CanRemove());
    btnTestPrint->setEnabled(links.CanTestPrint());

    const TPrinterDefinitions &printers = m_editor->PrinterDefinitions;
    {
        const QSignalBlocker quiet(lstPrntAll);
        ShowEntries(lstPrntAll, printers.Names());
        SetCurrentRow(lstPrntAll, printers.Selected());
    }
    btnDeletePrinter->setEnabled(printers.CanDelete());
}
