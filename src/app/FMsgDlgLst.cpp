/*
 * Shows an error report in a fixed-size dialog and saves the same lines to a report file. Callers
 * add lines with AddBold, AddNormal, AddBoldRed or AddBlank, each written both to the visible box
 * and to m_report; ShowErrorReport then appends application and system details, saves m_report to
 * the first folder that accepts it, adds an on-screen-only line with the outcome, and runs the
 * dialog modally. Below the report a support panel tells the reader whom to send it to; F1 or a
 * click on that panel swaps the space between the two.
 */
#include "FMsgDlgLst.h"

#include "base/ProgramFolders.h"
#include "base/Workstation.h"
#include "base/DateTimes.h"
#include "records/modTimingLog.h"
#include "ui/modWindows.h"
#include "ui/TchButton.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QSysInfo>
#include <QTextEdit>

namespace {

constexpr int ClientWidth = 372;
constexpr int ClientHeight = 312;
constexpr int BottomPanelHeight = 45;

// A line of 53 dashes framing each section heading.
const QString Separator = QString(53, u'-');

QString ApplicationTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// A report about one failure must not fail on another: a vanished program file has no version.
QString ProgramFileVersion()
{
    try {
        return GetFileVersion(QCoreApplication::applicationFilePath());
    } catch (const std::exception &) {
        return QStringLiteral("?.?.?.?");
    }
}

}  // namespace

TfrmMsgDlgLst::TfrmMsgDlgLst(QWidget *parent)
    : QDialog(parent),
      re(new QTextEdit(this)),
      reSupport(new QTextEdit(this)),
      pnlBottom(new QWidget(this)),
      Image(new QLabel(pnlBottom)),
      TchButton1(new TTchButton(QStringLiteral("&Close"), pnlBottom))
{
    setObjectName(QStringLiteral("frmMsgDlgLst"));
    setWindowTitle(ApplicationTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The fixed size keeps the hand-placed geometry below valid.
    setFixedSize(ClientWidth, ClientHeight);

    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    re->setObjectName(QStringLiteral("re"));
    re->setReadOnly(true);
    re->setFont(arial);
    re->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    re->setLineWrapMode(QTextEdit::WidgetWidth);

    reSupport->setObjectName(QStringLiteral("reSupport"));
    reSupport->setReadOnly(true);
    QFont contactsFont = arial;
    contactsFont.setBold(true);
    reSupport->setFont(contactsFont);
    QPalette contacts = reSupport->palette();
    contacts.setColor(QPalette::Base, QApplication::palette().color(QPalette::ToolTipBase));
    contacts.setColor(QPalette::Text, QColor(0, 0, 128));
    reSupport->setPalette(contacts);
    reSupport->setPlainText(QStringLiteral("Support\nPlease call your Orvik support desk with the report above, "
                                           "or send them the report file named below."));
    // The filter goes on the viewport because it, not the text edit itself, receives the mouse
    // events; the report box gets one for its key presses.
    reSupport->viewport()->installEventFilter(this);
    re->installEventFilter(this);

    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    // Anchored to the bottom, leaving 312 - 45 = 267 px above it for the report and the support
    // panel.
    pnlBottom->setGeometry(0, ClientHeight - BottomPanelHeight, ClientWidth, BottomPanelHeight);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setGeometry(4, 6, 32, 32);
    Image->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(32, 32));
    TchButton1->setObjectName(QStringLiteral("TchButton1"));
    TchButton1->setGeometry(148, 2, 75, 40);
    // Clicking Close ends the dialog with Accepted.
    TchButton1->SetModalResult(QDialog::Accepted);

    PlaceReport(ReportHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmMsgDlgLst::PlaceReport(int height)
{
    // The two boxes always share the 267 px between them: a report height of 200 leaves 67 px for
    // the support panel.
    re->setGeometry(0, 0, ClientWidth, height);
    reSupport->setGeometry(0, height, ClientWidth, ClientHeight - BottomPanelHeight - height);
}

void TfrmMsgDlgLst::ToggleContacts()
{
    // Any height other than ReportHeight, not only ReportHeightWithContacts, switches back to
    // ReportHeight.
    PlaceReport(re->height() == ReportHeight ? ReportHeightWithContacts : ReportHeight);
}

void TfrmMsgDlgLst::AddLine(const QString &text, bool bold, bool red, bool saved)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    format.setForeground(red ? QColor(255, 0, 0) : QColor(Qt::black));
    QTextCursor cursor(re->document());
    cursor.movePosition(QTextCursor::End);
    // A new paragraph starts before every line but the first, so the box never opens with an empty
    // line and AddBlank yields exactly one empty line.
    if (m_lineCount++ > 0)
        cursor.insertBlock();
    cursor.insertText(text, format);
    // Lines added with saved false appear only on screen, never in the report file.
    if (saved)
        m_report.AddLine(text, bold, red);
}

void TfrmMsgDlgLst::AddBold(const QString &text)
{
    AddLine(text, true, false);
}

void TfrmMsgDlgLst::AddNormal(const QString &text)
{
    AddLine(text, false, false);
}

void TfrmMsgDlgLst::AddBoldRed(const QString &text)
{
    AddLine(text, true, true);
}

void TfrmMsgDlgLst::AddBlank()
{
    AddLine(QString(), false, false);
}

QString TfrmMsgDlgLst::ReportText() const
{
    // Plain text of the box, so it includes lines that were not saved to the file.
    return re->toPlainText();
}

void TfrmMsgDlgLst::AddInformation()
{
    AddBold(Separator);
    AddBold(QStringLiteral("Application Information..."));
    AddBold(Separator);
    AddNormal(QStringLiteral("Title: ") + ApplicationTitle());
    AddNormal(QStringLiteral("Version: ") + ProgramFileVersion());
    AddBold(Separator);
    AddBold(QStringLiteral("Operating System Information..."));
    AddBold(Separator);
    AddNormal(QStringLiteral("Computer Name: ") + GetComputerName());
    AddNormal(QStringLiteral("Current User: ") + GetLoginName());
    AddNormal(QStringLiteral("Platform: ") + QSysInfo::prettyProductName());
    AddNormal(QStringLiteral("Version: ") + QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion());
}

QString TfrmMsgDlgLst::SaveReport()
{
    // Folders set in m_folders replace the default pair of writable program folder and data
    // folder; empty paths are dropped, and each folder is created if missing before the save is
    // tried.
    QStringList folders = m_folders.isEmpty() ? QStringList{ProgramWritableFolder(), OrvikDataFolder()} : m_folders;
    folders.removeAll(QString());
    // The file name is the current time to the minute, so two reports in the same minute share a
    // name.
    const QString name = DateTimes::ToQDateTime(DateTimes::Now()).toString(QStringLiteral("yyyyMMdd hhmm")) + QStringLiteral(".rtf");
    QString reason;
    for (const QString &folder : folders) {
        QDir().mkpath(folder);
        const QString fileName = QDir(folder).absoluteFilePath(name);
        // The first folder that saves wins and the result is empty; if every folder fails, the
        // reason from the last attempt is returned.
        if (m_report.SaveToFile(fileName, &reason)) {
            m_savedFile = QDir::toNativeSeparators(fileName);
            return {};
        }
    }
    return reason;
}

void TfrmMsgDlgLst::ShowErrorReport()
{
    // The critical icon replaces the desktop icon set in the constructor, both in the title bar
    // and beside the Close button.
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    setWindowIcon(error);
    Image->setPixmap(error.pixmap(32, 32));
    AddInformation();
    const QString failure = SaveReport();
    AddBlank();
    // The window still shows when no folder takes the file: the report is what matters.
    if (failure.isEmpty())
        AddLine(QStringLiteral("Log file has been saved to ") + m_savedFile, false, false, false);
    else
        AddLine(QStringLiteral("Log file could not be saved: ") + failure, false, false, false);
    // The reader starts at the error, not at the system details below it.
    re->moveCursor(QTextCursor::Start);
    re->ensureCursorVisible();
    // Runs modally; the caller regains control when the dialog closes.
    exec();
}

bool TfrmMsgDlgLst::HandleKey(const QKeyEvent &key)
{
    // Return or Enter closes and F1 toggles the support panel; any other key answers false so the
    // caller passes it to default handling.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        accept();
    else if (key.key() == Qt::Key_F1)
        ToggleContacts();
    else
        return false;
    return true;
}

void TfrmMsgDlgLst::keyPressEvent(QKeyEvent *event)
{
    if (!HandleKey(*event))
        QDialog::keyPressEvent(event);
}

// The window sees the keys before the report box does.
bool TfrmMsgDlgLst::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == re && event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent *>(event)))
        return true;
    // A mouse release on the support panel toggles it without consuming the event, so the box
    // still handles the click.
    if (watched == reSupport->viewport() && event->type() == QEvent::MouseButtonRelease)
        ToggleContacts();
    return QDialog::eventFilter(watched, event);
}
