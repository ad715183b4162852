#pragma once

#include <QString>

// A progress window for long work on the user-interface thread, shown while the object
// lives (with the busy cursor). Each report lets the screen repaint, so other handlers may
// run inside it.
class TProgressReport {
public:
    virtual ~TProgressReport() = default;
    // The bar's range; a report moves it on by steps.
    virtual void SetRange(int min, int max) = 0;
    virtual void ReportProgress(const QString &text, int steps = 1) = 0;
};
