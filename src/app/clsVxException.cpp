/*
 * Shows one error as a report dialog. The dialog holds the title and raised-in place set on the
 * shared handler beforehand and the exception's message. For an EVxException, the place the
 * exception carries replaces the handler's place. Title and place are reset before the dialog is
 * built, so any settings apply to a single report.
 */
#include "clsVxException.h"

#include "FMsgDlgLst.h"
#include "base/clsEVxException.h"

const QString TVxException::DefaultTitle = QStringLiteral("An Error Has Occurred");
const QString TVxException::DefaultRaisedIn = QStringLiteral("Not Set");

void TVxException::HandleException(QObject *, const std::exception &error)
{
    QString raisedIn = RaisedIn;
    if (auto *own = dynamic_cast<const EVxException *>(&error))
        raisedIn = own->RaisedIn();
    const QString title = Title;
    // The next report starts from the defaults, whatever happens to this one.
    Title = DefaultTitle;
    RaisedIn = DefaultRaisedIn;

    TfrmMsgDlgLst report;
    report.SetReportFolders(ReportFolders);
    report.AddBold(title);
    report.AddBlank();
    report.AddBoldRed(QStringLiteral("Error: ") + ExceptionMessage(error));
    // An empty raised-in text, whether from the handler or the exception, leaves the line out.
    if (!raisedIn.isEmpty()) {
        report.AddBlank();
        report.AddBold(QStringLiteral("Raised In: ") + raisedIn);
    }
    report.AddBlank();
    report.ShowErrorReport();
}

TVxException &VxException()
{
    // One handler serves the whole program, built on first use.
    static TVxException handler;
    return handler;
}
