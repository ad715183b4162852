/*
 * Every event delivery in the application passes through one catch, so an exception that escapes a
 * handler is shown by the shared error report instead of leaving the event loop. An event filter
 * is installed on the application when it is constructed. If the report itself fails, the failure
 * is written to standard error.
 */
#include "TrelvoApplication.h"

#include "clsVxException.h"
#include "ui/KeypadDigits.h"

#include <cstdio>
#include <stdexcept>

namespace {

// The reporter runs inside notify, so anything it throws is caught here rather than passed on.
void Report(QObject *receiver, const std::exception &error)
{
    try {
        VxException().HandleException(receiver, error);
    } catch (const std::exception &failure) {
        // The report itself failed; the event loop must go on all the same.
        std::fprintf(stderr, "Error report failed: %s (reporting: %s)\n", failure.what(), error.what());
    } catch (...) {
        std::fprintf(stderr, "Error report failed (reporting: %s)\n", error.what());
    }
}

}  // namespace

TTrelvoApplication::TTrelvoApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    installEventFilter(new TKeypadDigits(this));
}

bool TTrelvoApplication::notify(QObject *receiver, QEvent *event)
{
    return Deliver(receiver, [&] { return QApplication::notify(receiver, event); });
}

bool TTrelvoApplication::Deliver(QObject *receiver, const std::function<bool()> &delivery)
{
    try {
        return delivery();
    } catch (const std::exception &error) {
        Report(receiver, error);
    } catch (...) {
        // A throw that is not a std::exception is wrapped in a runtime_error, so the reporter
        // needs only one signature.
        Report(receiver, std::runtime_error("An exception of an unknown kind"));
    }
    // An event whose handler threw counts as not handled.
    return false;
}
