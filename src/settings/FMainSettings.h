#pragma once

#include "SettingControls.h"
#include "SettingsEditor.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QStatusBar;
class QTabBar;
class QTabWidget;
class TOrvikSettings;
class TTchButton;
class TVxControlsPanel;
class TfrmTillIDSelect;

// "Application Settings": the suite's settings of one till at a time, of the whole shop,
// and the printer definitions. Created once at start-up and shown modally from the board;
// its rules live in TSettingsEditor, which it shows after every operation.
class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSettings(TOrvikSettings &settings, QWidget *parent = nullptr);
    ~TfrmSettings() override;

    // Reads everything again, shows the first pages and runs the window.
    int ShowModal();
    TSettingsEditor &Editor() { return *m_editor; }
    // Fills the "Test Print" of the printer links; without it the button stays disabled.
    void SetPrintTestSlip(std::function<bool(const TOrvikPrintersItem &link)> print);
    void ShowFirstPages();
    // "&Close", Esc and the close box: "Save Changes?" when something changed, then closed.
    void RequestClose();

    QLabel *lblTitle;
    QTabWidget *PageControl;
    QGroupBox *grpSelectedTill;
    QLabel *lblComputerName;
    QLabel *lblTillID;
    TTchButton *btnCopyfrom;
    TTchButton *btnThisTill;
    TTchButton *btnSelectTillID;
    QTabWidget *pagectrlSpecificComputer;
    QTabWidget *pagectrlAllComputers;
    QTabWidget *pgcProgram;
    QListWidget *chklstDepartment;
    TTchButton *btnBrowseLogoPath;
    QLabel *imgLogo;
    QLabel *imgExample;
    QLabel *lblExampleDescription;
    QLabel *lblExamplePrice;
    TTchButton *btnSelectImage;
    QTabBar *tabctrlPrinterSettings;
    QListWidget *lstPrntLocal;
    QListWidget *lstPrntAvail;
    TTchButton *btnAddAllPrinters;
    TTchButton *btnAddLocalPrinter;
    TTchButton *btnDelLocalPrinter;
    TTchButton *btnDelAllLocalPrinters;
    TTchButton *btnTestPrint;
    QListWidget *lstPrntAll;
    TVxControlsPanel *pnlPrinterButtons;
    TTchButton *btnAddPrinter;
    TTchButton *btnDeletePrinter;
    TVxControlsPanel *pnlBottom;
    TTchButton *btnRevert;
    TTchButton *btnApply;
    TTchButton *btnClose;
    QStatusBar *StatusBar;
    TfrmTillIDSelect *TillSelector;

public slots:
    void reject() override;  // Esc asks as "&Close" does

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TBoundControl {
        QWidget *widget;
        TControlKind kind;
    };

    TSettingsEditorHooks Hooks(TOrvikSettings &settings);
    QTabWidget *NewPageControl(const char *name, QWidget *page);
    void BuildPages();
    QWidget *BuildGroup(const char *name, const QString &title, int columns, std::span<const TSettingControl> controls, QWidget *parent);
    void AddControls(QWidget *group, int columns, std::span<const TSettingControl> controls);
    void AddChildGroups(const QString &container, QWidget *containerWidget);
    void BuildSelectedTill(QWidget *page);
    void BuildDepartments();
    void BuildLogo();
    void BuildBackup();
    void BuildImagingExample();
    void ShowImagingExample();
    void BuildPrinterSetup(QWidget *page);
    void BuildPrinterDefinitions(QWidget *page);
    void BuildBottom();
    void Bind(const TSettingControl &control, QWidget *widget);

    // Runs an operation of the editor, then shows its state, also when it fails. The
    // widget the user is editing keeps its text as typed.
    void Act(const std::function<void()> &operation, QWidget *editing = nullptr);
    void ShowState(QWidget *editing = nullptr);
    void ShowLists();

    TOrvikSettings &m_settings;
    std::unique_ptr<TSettingsEditor> m_editor;
    QHash<QString, QWidget *> m_groups;
    QHash<QString, QHBoxLayout *> m_fields;
    QHash<QString, TBoundControl> m_controls;
};
