#pragma once

#include "DispatchBoard.h"
#include "GridLayoutStore.h"

#include <QFont>
#include <QMainWindow>
#include <QTimer>
#include <unordered_map>

class QLabel;
class QMenu;
class QPushButton;
class QTableView;
class QIdentityProxyModel;

// The dispatch board's window: it shows the board's state and passes keys, clicks and
// menu choices to it.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    TfrmMain(TAdoConnection &connection, TBoardSettingsSource settings, TGridLayoutStore layoutStore, QWidget *parent = nullptr);
    ~TfrmMain() override;  // writes the column layout

    TDispatchBoard &Board() { return m_board; }
    // Another copy asked for this window: restore it if minimised, bring it forward.
    void BringForward();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildMenus();
    void ShowTrelvoSettings();
    QWidget *BuildButtons();
    void BuildStatusBar();
    void UpdateControls();
    void ApplyColumnWidths();
    // The width a time column needs for its widest value shown, or 0 for other columns.
    int WholeTextWidth(int column) const;
    void ColumnResized(int column, int newSize);
    void ShowCurrentRow(int row);
    void ClockTick();
    bool GridKeyPress(class QKeyEvent *event);
    int CharWidth() const;
    int Padding() const;

    TDispatchBoard m_board;
    TGridLayoutStore m_layoutStore;
    QIdentityProxyModel *m_colours;
    QLabel *pnlViewStatus;
    QTableView *gridInvoices;
    QWidget *PnlButtons;
    QPushButton *BtnUp, *BtnDown, *btnTagUntag, *btnGroup, *BtnMark, *BtnDriverLeaving, *BtnSwitchView, *BtnQuit;
    QLabel *lblKeyCode, *lblStatusText, *lblDateTime, *lblNumLock, *lblCapsLock;
    QMenu *PopupMenu;
    QTimer m_clock;
    bool m_shown = false;
    bool m_applyingWidths = false;
    double m_widthScale = 1.0;  // the columns spread over a wide grid
    // Widths of the time texts measured so far in the grid's font: a refresh of 2,000 rows
    // shows a few hundred different times, and shaping each again cost as much as its query.
    struct TTextHash {
        size_t operator()(const QString &text) const noexcept
        {
            size_t h = 14695981039346656037ull;  // FNV-1a over the few characters of a time
            for (QChar c : text)
                h = (h ^ c.unicode()) * 1099511628211ull;
            return h;
        }
    };
    mutable std::unordered_map<QString, int, TTextHash> m_textWidths;
    mutable QFont m_measuredFont;
    bool m_busy = false;
};
