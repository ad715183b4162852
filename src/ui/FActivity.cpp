/*
 * Builds a frameless progress window that stays on top: a raised panel with a wrapped message and
 * a bar, framed by four blue edges in a grid and centred on the primary screen. Callers move the
 * bar through StepBy, Advance or ReportProgress. ReportProgress also shows the window and
 * processes pending events so that it repaints. TActivityProgress owns one window for as long as
 * it lives, holding the wait cursor over that span, and turns TProgressReport calls into
 * SetMin/SetMax, then StepBy followed by ReportProgress.
 */
#include "FActivity.h"

#include "FormSettings.h"
#include "VxPanel.h"

#include <QApplication>
#include <QGridLayout>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Pixel thickness of the blue frame: the minimum height of grid rows 0 and 2 and the minimum width
// of columns 0 and 2.
constexpr int BorderWidth = 3;

TVxPanel *BluePanel(QWidget *parent, const char *name)
{
    auto *panel = new TVxPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetBevelOuter(bvNone);
    panel->SetColor(Qt::blue);
    return panel;
}

}  // namespace

TfrmActivity::TfrmActivity(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      pnl1(new TVxPanel(this)),
      lblMsg(new QLabel(pnl1)),
      prg1(new QProgressBar(pnl1))
{
    setObjectName(QStringLiteral("frmActivity"));
    // The size is set before the centring at the end, which reads rect().
    resize(420, 130);

    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->SetBevelOuter(bvRaised);
    pnl1->SetBevelInner(bvLowered);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    lblMsg->setFont(KitFont(QStringLiteral("Arial"), 12, true));
    prg1->setObjectName(QStringLiteral("prg1"));
    prg1->setRange(0, 100);
    prg1->setValue(0);
    prg1->setTextVisible(false);
    prg1->setMinimumHeight(24);

    auto *inside = new QVBoxLayout(pnl1);
    inside->setContentsMargins(12, 10, 12, 12);
    inside->addWidget(lblMsg, 1);
    inside->addWidget(prg1);

    // The four blue edges frame the panel.
    auto *frame = new QGridLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // The top and bottom edges span all three columns, so the corners are blue too.
    frame->addWidget(BluePanel(this, "pnlTopBorder"), 0, 0, 1, 3);
    frame->addWidget(BluePanel(this, "pnlLeftBorder"), 1, 0);
    frame->addWidget(pnl1, 1, 1);
    frame->addWidget(BluePanel(this, "pnlRightBorder"), 1, 2);
    frame->addWidget(BluePanel(this, "pnlBottomBorder"), 2, 0, 1, 3);
    frame->setRowMinimumHeight(0, BorderWidth);
    frame->setRowMinimumHeight(2, BorderWidth);
    frame->setColumnMinimumWidth(0, BorderWidth);
    frame->setColumnMinimumWidth(2, BorderWidth);
    // Only the middle row and column stretch, so extra size goes to pnl1 and the edges stay
    // BorderWidth thick.
    frame->setRowStretch(1, 1);
    frame->setColumnStretch(1, 1);

    // Window centre onto screen centre: with 420x130, rect().center() is (209,64). The window is
    // not moved when there is no primary screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfrmActivity::SetMax(int n)
{
    if (prg1->maximum() != n)
        prg1->setMaximum(n);
}

void TfrmActivity::SetMin(int n)
{
    if (prg1->minimum() != n)
        prg1->setMinimum(n);
}

// A bar at its end stays there rather than starting over, which would look like the
// work beginning again.
void TfrmActivity::StepBy(int n)
{
    // At 95 on a 0..100 bar, StepBy(10) gives 100, not 105; a negative n stops at the minimum.
    prg1->setValue(std::clamp(prg1->value() + n, prg1->minimum(), prg1->maximum()));
}

void TfrmActivity::ReportProgress(const QString &text)
{
    if (!text.isEmpty())
        lblMsg->setText(text);
    if (StepOnMessage)
        StepBy(1);
    if (isHidden())
        show();
    QCoreApplication::processEvents();
}

void TfrmActivity::Advance(int n)
{
    // Advance(5) twice steps once, while Advance(5), Advance(3), Advance(5) steps 13 in all.
    if (n == m_lastAdvance)
        return;
    m_lastAdvance = n;
    StepBy(n);
}

void TfrmActivity::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        emit OnCancelKey(this, event->key());
    else
        QWidget::keyPressEvent(event);
}

TActivityProgress::TActivityProgress()
{
    // The override cursor pushed here is the one the destructor restores.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_window.show();
    // The window appears before the caller's work starts, not at the first report.
    QCoreApplication::processEvents();
}

TActivityProgress::~TActivityProgress()
{
    m_window.close();
    QApplication::restoreOverrideCursor();
}

void TActivityProgress::SetRange(int min, int max)
{
    m_window.SetMin(min);
    m_window.SetMax(max);
}

void TActivityProgress::ReportProgress(const QString &text, int steps)
{
    // Stepping first lets the repaint inside ReportProgress show the new position. StepOnMessage
    // is never set here, so only the given steps move the bar.
    m_window.StepBy(steps);
    m_window.ReportProgress(text);
}
