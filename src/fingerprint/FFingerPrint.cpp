/*
 * The "Scan" dialog drives one fingerprint identification. The constructor builds the panels and
 * wires the reader's status codes to the status label. It also reads the candidate employees once
 * into m_matcher. GetUser makes the calls in a fixed order: ClearBuffer, OfferCandidates, Capture,
 * then Search. Capture keeps the event loop running, so Cancel, Esc or closing reach done, which
 * aborts the waiting capture. Each showEvent refreshes the simulated finger list, centres the
 * window, starts the re-raise timer and initialises the reader. With the simulated reader,
 * touching a list row presents that employee's stored finger to the waiting capture.
 */
#include "FFingerPrint.h"

#include "SimulatedReader.h"
#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "ui/FPosForm.h"
#include "ui/FormSettings.h"
#include "ui/TchButton.h"
#include "ui/VxControlsPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// Width used for a real reader and also when there is no reader at all.
constexpr int FormWidth = 116;
constexpr int DemoFormWidth = 232;  // room for the names of the simulated reader's fingers
constexpr int ReaderWidth = 100;
constexpr int ReaderHeight = 200;
constexpr int MessageHeight = 89;
// Height given to every row of lstFingers by PopulateFingers.
constexpr int FingerRowHeight = 32;  // a row a finger can hit

// A finger that no employee is enrolled with.
const QString UnknownFinger = FingerPrintText::Encode(QByteArrayLiteral("\xFE\x01 not enrolled"));

// Gives the panel a layout holding a single centred, word-wrapping label and returns the label so
// the caller can keep it. Both are Qt children of the panel.
QLabel *PanelLabel(TVxPanel *panel, const char *name, const QFont &font)
{
    auto *label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(font);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(label);
    return label;
}

// A named TVxPanel parented to `parent`, with no label of its own.
TVxPanel *CaptionlessPanel(QWidget *parent, const char *name)
{
    auto *panel = new TVxPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

}  // namespace

// m_simulated is non-null only when the reader is a TSimulatedFingerprintReader. The dynamic_cast
// yields null for any other reader and for no reader.
TfrmFingerPrint::TfrmFingerPrint(std::unique_ptr<TFingerprintReader> reader, TAdoConnection *connection, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_reader(std::move(reader)),
      m_simulated(dynamic_cast<TSimulatedFingerprintReader *>(m_reader.get())),
      m_connection(connection)
{
    setObjectName(QStringLiteral("frmFingerPrint"));
    setWindowTitle(QStringLiteral("Scan"));
    // The caller waits in GetUser; nothing else may start another identification meanwhile.
    setWindowModality(Qt::ApplicationModal);
    setFont(KitFont(QStringLiteral("Arial"), 10));

    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(0);

    pnlMessage = CaptionlessPanel(this, "pnlMessage");
    pnlMessage->setMinimumHeight(MessageHeight);
    lblMessage = PanelLabel(pnlMessage, "lblMessage", KitFont(QStringLiteral("Arial"), 10, true));
    form->addWidget(pnlMessage);

    // The reader area exists only with a reader; otherwise pnlReader and lstFingers stay null.
    if (m_reader) {
        pnlReader = new QWidget(this);
        pnlReader->setObjectName(QStringLiteral("pnlReader"));
        pnlReader->setFixedHeight(ReaderHeight);
        auto *area = new QHBoxLayout(pnlReader);
        area->setContentsMargins(4, 0, 4, 0);
        if (m_simulated) {
            lstFingers = new QListWidget(pnlReader);
            lstFingers->setObjectName(QStringLiteral("lstFingers"));
            lstFingers->setToolTip(QStringLiteral("Touch a name to present that finger"));
            lstFingers->setFont(KitFont(QStringLiteral("Arial"), 11));
            lstFingers->setFocusPolicy(Qt::NoFocus);  // keys stay with the window: Esc cancels
            lstFingers->setSelectionMode(QAbstractItemView::NoSelection);
            area->addWidget(lstFingers);
            // The clicked item is turned back into its row index, which lstFingersClicked uses to
            // fetch the item's stored template.
            connect(lstFingers, &QListWidget::itemClicked, this,
                    [this](QListWidgetItem *item) { lstFingersClicked(lstFingers->row(item)); });
        } else {
            // A real reader gets an empty sunken frame of ReaderWidth, centred in the area.
            auto *window = new QFrame(pnlReader);
            window->setFrameShape(QFrame::StyledPanel);
            window->setFrameShadow(QFrame::Sunken);
            window->setFixedWidth(ReaderWidth);
            area->addWidget(window, 0, Qt::AlignHCenter);
        }
        form->addWidget(pnlReader);
    }

    pnlStatus = CaptionlessPanel(this, "pnlStatus");
    lblStatus = PanelLabel(pnlStatus, "lblStatus", KitFont(QStringLiteral("Arial"), 10));
    // Keeps room for two lines of status text, since the label wraps.
    lblStatus->setMinimumHeight(lblStatus->fontMetrics().height() * 2);
    form->addWidget(pnlStatus);

    pnlButtons = new TVxControlsPanel(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    pnlButtons->SetAlign(alBottom);
    pnlButtons->SetHorizAlignment(taCenter);
    // Ten pixels more than the button's minimum height.
    pnlButtons->setFixedHeight(TouchButtonMinHeight + 10);
    // Esc or the button ends the dialog through done, which aborts a waiting capture before the
    // dialog closes.
    btnCancel = NewKitButton(pnlButtons, "btnCancel", QStringLiteral("&Cancel"), mrCancel, kbCancel);
    btnCancel->setFont(KitFont(QStringLiteral("Arial"), 12, true));
    btnCancel->resize(TouchButtonMinWidth, TouchButtonMinHeight);
    pnlButtons->ArrangeControls();
    form->addWidget(pnlButtons);

    // A simulated reader gets the wider form so that employee names fit in the list.
    setFixedWidth(m_simulated ? DemoFormWidth : FormWidth);

    // Every 5 s while visible, Timer1Timer raises and activates the window again; showEvent starts
    // the timer and hideEvent stops it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &TfrmFingerPrint::Timer1Timer);

    // Without a reader there is no status callback, Initialised stays false and no employees are
    // read; GetUser then only shows "Not installed".
    if (!m_reader)
        return;
    m_reader->OnStatus = [this](quint16 status) { StatusChanged(status); };
    // Set before the employees are read, so fingerprints are still offered even if the read fails.
    m_initialised = true;
    // PopulateEmployees catches std::exception itself, so this handler sees only what escapes from
    // its message handling.
    try {
        PopulateEmployees();
    } catch (const std::exception &e) {
        ShowInformation(QStringLiteral("Could not create the Employee list.\rReason: ") + ExceptionMessage(e) + u'\r' +
                        QStringLiteral("Raised in TfrmFingerPrint.FormCreate"));
    }
}

// Any waiting capture is aborted and the callback detached while the dialog still exists. m_reader
// is destroyed only after this body.
TfrmFingerPrint::~TfrmFingerPrint()
{
    if (m_reader) {
        m_reader->AbortCapture();
        m_reader->OnStatus = nullptr;
    }
}

// On failure the status stays at "Populating employees...", and the matcher keeps whatever
// employees it read before the error.
void TfrmFingerPrint::PopulateEmployees()
{
    SetStatus(QStringLiteral("Populating employees..."));
    try {
        m_matcher.Populate(m_connection);
        SetStatus(QStringLiteral("Idle"));
    } catch (const std::exception &e) {
        ShowInformation(QStringLiteral("Could not populate the user list.\rReason: ") + ExceptionMessage(e) + u'\r' +
                        QStringLiteral("Raised in TfrmFingerPrint.PopulateEmployees;"));
    }
}

// Returns 2 with no reader, no connected device or an abandoned capture, and 1 when Search names
// an employee. It returns 0 when nobody matches and also when an exception was caught, because
// `result` is still 0 then.
int TfrmFingerPrint::GetUser(const QString &prompt, QString &empNum)
{
    lblMessage->setText(QStringLiteral("A Finger Print Is Needed ") + prompt);
    if (!m_reader) {
        // exec blocks until the user closes the window; showEvent runs meanwhile but skips the
        // reader when there is none.
        ShowUntilClosed(QStringLiteral("Not installed"));
        return 2;
    }
    if (!DeviceConnected()) {
        ShowUntilClosed(QStringLiteral("Not connected"));
        return 2;
    }
    int result = 0;
    try {
        // From here on, empNum is non-empty only on a return of 1.
        empNum.clear();
        // show rather than exec: the wait happens inside Capture, which runs the event loop
        // itself.
        if (!isVisible())
            show();
        SetStatus(QStringLiteral("Clearing buffer..."));
        // ClearBuffer makes the reader forget offered candidates, so it must come before
        // OfferCandidates.
        m_reader->ClearBuffer();
        m_matcher.OfferCandidates(*m_reader);
        SetStatus(QStringLiteral("Awaiting fingerprint"));
        // Empty when done aborted the capture, for example through Cancel or Esc.
        const QString liveFeatures = m_reader->Capture();
        // Cancelling has usually closed the window already, hence the visibility check.
        if (liveFeatures.isEmpty()) {
            if (isVisible())
                close();
            return 2;
        }
        SetStatus(QStringLiteral("Searching..."));
        // A matched employee is moved to the front of the matcher's list, so the next search tries
        // that employee first.
        empNum = m_matcher.Search(*m_reader, liveFeatures);
        if (!empNum.isEmpty())
            result = 1;
        // Reaches done, whose AbortCapture does nothing now that no capture waits.
        close();
    } catch (const std::exception &e) {
        // Closed first, so that the message is not hidden behind the window.
        if (isVisible())
            close();
        ShowInformation(QStringLiteral("Could not determine the user\rReason: ") + ExceptionMessage(e) + u'\r' +
                        QStringLiteral("Raised in TfrmFingerPrint.GetUser"));
    }
    // Reached after results 0 and 1 and after a caught exception; the abandoned-capture path
    // returns before this.
    SetStatus(QStringLiteral("Idle"));
    return result;
}

// Shows the dialog modally with a fixed status until the user closes it.
void TfrmFingerPrint::ShowUntilClosed(const QString &status)
{
    SetStatus(status);
    exec();
}

// The replacement readers need no window of their own, so the check never shows this one.
bool TfrmFingerPrint::DeviceConnected()
{
    // A reader that throws while being checked counts as not connected.
    try {
        return m_reader && m_reader->IsDeviceConnected();
    } catch (const std::exception &) {
        return false;
    }
}

void TfrmFingerPrint::SetStatus(const QString &text)
{
    lblStatus->setText(text);
}

void TfrmFingerPrint::StatusChanged(quint16 status)
{
    // Codes that have no text appear as "Unknown".
    SetStatus(FingerprintStatusText(status));
}

// Runs on every show, whether from GetUser's show or from exec, so the finger list and the reader
// are prepared anew each time.
void TfrmFingerPrint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_hasBeenShown = true;
    PopulateFingers();
    // Sized to the rows just listed, then centred on the available area of the window's screen.
    adjustSize();
    if (const QScreen *screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Timer1->start();
    // On showing rather than on activation: activation may arrive late, in the middle of a
    // capture, and must not re-initialise the reader then.
    if (m_reader) {
        // Example: ShowUntilClosed("Not connected") sets that status, and exec brings the dialog
        // here. The status then becomes "Initialising...", and if the device is still absent it
        // reads "Not connected" again.
        SetStatus(QStringLiteral("Initialising..."));
        m_reader->Initialise();
        if (!DeviceConnected())
            SetStatus(QStringLiteral("Not connected"));
    }
}

void TfrmFingerPrint::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    QDialog::hideEvent(event);
}

// accept, reject and close all end here, so every way out of the dialog cancels a capture still
// waiting.
void TfrmFingerPrint::done(int result)
{
    if (m_reader)
        m_reader->AbortCapture();
    QDialog::done(result);
}

// Restarting after the raise measures the next 5 s from now.
void TfrmFingerPrint::Timer1Timer()
{
    Timer1->stop();
    if (isVisible()) {
        raise();
        activateWindow();
    }
    Timer1->start();
}

// Lists, for the simulated reader only, each enrolled employee sorted by EmpNum as a string, so
// "10" comes before "9". Each row's UserRole data is that employee's stored template. A last
// "Unknown finger" row holds UnknownFinger, which matches nobody, so Search returns empty and
// GetUser returns 0.
void TfrmFingerPrint::PopulateFingers()
{
    if (!lstFingers)
        return;
    std::vector<const TEmployee *> enrolled;
    for (int i = 0; i < m_matcher.Employees.Count(); ++i)
        if (!m_matcher.Employees.Items(i)->FingerPrint.isEmpty())
            enrolled.push_back(m_matcher.Employees.Items(i));
    std::sort(enrolled.begin(), enrolled.end(), [](const TEmployee *a, const TEmployee *b) { return a->EmpNum < b->EmpNum; });
    lstFingers->clear();
    for (const TEmployee *employee : enrolled) {
        auto *item = new QListWidgetItem(employee->GetFullName() + QStringLiteral(" (") + employee->EmpNum + u')', lstFingers);
        item->setData(Qt::UserRole, employee->StoredFingerPrint());
    }
    auto *unknown = new QListWidgetItem(QStringLiteral("Unknown finger"), lstFingers);
    unknown->setData(Qt::UserRole, UnknownFinger);
    unknown->setForeground(Qt::darkGray);
    // Only the height is fixed; a width of 0 leaves the width to the list.
    for (int i = 0; i < lstFingers->count(); ++i)
        lstFingers->item(i)->setSizeHint(QSize(0, FingerRowHeight));
}

void TfrmFingerPrint::lstFingersClicked(int row)
{
    // Only a waiting capture takes a finger; a stray touch must not wait for the next scan.
    if (m_simulated && m_simulated->Capturing() && row >= 0)
        m_simulated->PresentFinger(lstFingers->item(row)->data(Qt::UserRole).toString());
}
