#pragma once

#include "base/ProgressReport.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class TVxPanel;

// A borderless progress window that stays on top, for long work on the user-interface
// thread: each report repaints it by processing pending events, so other handlers may
// run inside ReportProgress.
class TfrmActivity : public QWidget {
    Q_OBJECT
public:
    explicit TfrmActivity(QWidget *parent = nullptr);

    void SetMax(int n);
    void SetMin(int n);
    // A non-empty text becomes the message; steps the bar when StepOnMessage; shows the
    // window; processes pending events.
    void ReportProgress(const QString &text);
    // Advances the bar by n unless n is the amount given last time.
    void Advance(int n);
    // Moves the bar on by n, stopping at its end.
    void StepBy(int n);

    bool StepOnMessage = false;

signals:
    void OnCancelKey(QObject *sender, int key);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TVxPanel *pnl1;
    QLabel *lblMsg;
    QProgressBar *prg1;
    int m_lastAdvance = 0;
};

// The progress window for work that reports through TProgressReport: shown with the busy
// cursor while the object lives, each report a step of the bar.
class TActivityProgress final : public TProgressReport {
public:
    TActivityProgress();
    ~TActivityProgress() override;
    TActivityProgress(const TActivityProgress &) = delete;
    TActivityProgress &operator=(const TActivityProgress &) = delete;

    void SetRange(int min, int max) override;
    void ReportProgress(const QString &text, int steps) override;

private:
    TfrmActivity m_window;
};
