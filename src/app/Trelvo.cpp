/*
 * Program entry. It answers the command line before any window system is touched, then builds the
 * application, the prompt service, the single-instance guard and the data module, and hands
 * TProgramSteps to the start-up sequence. TProgramSteps creates the shared objects in the order
 * start-up calls for. It publishes them through the globals GenericDB, App and OrvikSettings, and
 * its destructor clears those globals again. Only when start-up reaches the board does main show
 * the window and run the event loop. Every other outcome becomes the exit code, and an exception
 * before the loop is passed to ShowError.
 */
#include "FSplashScreen.h"
#include "GuiPrompts.h"
#include "ProgramCommandLine.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "access/clsApp.h"
#include "tills/modTillID.h"
#include "TrelvoApplication.h"
#include "clsVxException.h"
#include "board/FMain.h"
#include "base/clsEVxException.h"
#include "data/clsGenericDB.h"
#include "records/clsOrvikSettings.h"
#include "data/datamodOrvik.h"
#include "fingerprint/FFingerPrint.h"
#include "fingerprint/LibfprintReaders.h"
#include "printing/PrintLibrary.h"
#include "printing/modOrvikPrinters.h"
#include "settings/FMainSettings.h"

#include <QScreen>
#include <QSettings>
#include <QTextStream>
#include <memory>

namespace {

// Start-up's steps on the real objects; they live until the program ends.
class TProgramSteps final : public TStartupSteps {
public:
    TProgramSteps(TSingleInstance &instance, TdmOrvik &dataModule) : m_instance(instance), m_dm(dataModule) {}
    // The fingerprint window is detached from App before it is destroyed, and the windows go while
    // App and the settings still exist. Only then are the globals cleared. The owned objects
    // themselves are destroyed after this body, in reverse declaration order.
    ~TProgramSteps() override
    {
        if (App)
            App->FingerPrintWindow = nullptr;
        m_fingerPrint.reset();
        frmMain.reset();
        App = nullptr;
        OrvikSettings = nullptr;
        GenericDB = nullptr;
    }

    bool FirstInstance() override { return m_instance.Claim(); }
    bool Connect() override
    {
        // Success is judged by the connection's state after the attempt, not by the call itself.
        m_dm.SetConnected();
        return m_dm.con.Connected();
    }
    int ResolveTillNumber() override { return ::ResolveTillNumber(&m_dm.con); }
    void LoadSettings(int tillNumber) override
    {
        // Each object is published in its global as soon as it exists; the settings are loaded
        // last, for the given till.
        m_genericDB = std::make_unique<TGenericDB>(&m_dm.con);
        GenericDB = m_genericDB.get();
        m_app = std::make_unique<TApp>(&m_dm.con);
        App = m_app.get();
        m_settings = std::make_unique<TOrvikSettings>();
        m_settings->SetAdoConnection(&m_dm.con);
        OrvikSettings = m_settings.get();
        m_settings->Load(tillNumber);
    }
    void CreateMainWindow() override
    {
        // Uses m_settings and App, so LoadSettings must have run first, as Run guarantees.
        frmMain = std::make_unique<TfrmMain>(m_dm.con, TBoardSettingsSource::Of(*m_settings), TGridLayoutStore::ForProgram());
        QObject::connect(&m_instance, &TSingleInstance::RaiseRequested, frmMain.get(), &TfrmMain::BringForward);
        frmMain->Board().PrintTransaction = [](qlonglong invoiceNum) {
            // Invoice numbers are narrowed to int for the printer module.
            modOrvikPrinters::PrintAssignedInvoice(static_cast<int>(invoiceNum));
        };
        m_fingerPrint = std::make_unique<TfrmFingerPrint>(ConfiguredFingerprintReader(), &m_dm.con);
        App->FingerPrintWindow = m_fingerPrint.get();
        // The suite's settings editor lives with the board, hidden between uses.
        auto *settingsForm = new TfrmSettings(*m_settings, frmMain.get());
        settingsForm->Editor().Hooks().ReportAs = [](const QString &title, const QString &raisedIn) {
            VxException().Title = title;
            VxException().RaisedIn = raisedIn;
        };
        settingsForm->SetPrintTestSlip(&modOrvikPrinters::PrintTestSlip);
        TDispatchBoard &board = frmMain->Board();
        // After each modal session the board is told the settings may have changed, whatever the
        // user did in the editor.
        QObject::connect(&board, &TDispatchBoard::OrvikSettingsRequested, settingsForm, [settingsForm, &board] {
            settingsForm->ShowModal();
            board.SettingsChanged();
        });
    }
    void ShowSplash(const QString &text) override
    {
        m_splash = std::make_unique<TfrmSplashScreen>();
        m_splash->SetNoOfSteps(5);
        m_splash->show();
        m_splash->ShowProgress(text, false);
    }
    void CloseSplash() override { m_splash.reset(); }
    // Needs the main window, so CreateMainWindow must have run first.
    void EnableRefresh() override { frmMain->Board().StartRefreshing(); }
    bool ConfirmSystemTime() override { return Startup::ConfirmSystemTime(m_dm.con); }

    std::unique_ptr<TfrmMain> frmMain;

private:
    TSingleInstance &m_instance;
    TdmOrvik &m_dm;
    std::unique_ptr<TGenericDB> m_genericDB;
    std::unique_ptr<TApp> m_app;
    std::unique_ptr<TOrvikSettings> m_settings;
    std::unique_ptr<TfrmSplashScreen> m_splash;
    std::unique_ptr<TfrmFingerPrint> m_fingerPrint;

    // "Fingerprint-Reader" in the settings store, beside the connection string.
    static std::unique_ptr<TFingerprintReader> ConfiguredFingerprintReader()
    {
        const QSettings key(QSettings::UserScope, QStringLiteral("Tessaron"), QStringLiteral("Orvik"));
        TReaderChoice choice =
            ChooseFingerprintReader(key.value(QStringLiteral("Fingerprint-Reader")).toString(), LibfprintReaders::ReaderFactory());
        // The choice's note is logged whichever reader was chosen.
        Startup::Log(choice.Note);
        return std::move(choice.Reader);
    }
};

// Answers --help and --version, or refuses the command line, before there is a window
// system to connect to; -1 when the station is to start.
int AnswerCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const TProgramCommandLine line = TProgramCommandLine::Read(arguments);
    switch (line.Action) {
    // -1 cannot clash with a real answer here, since the other results are 0 and 2.
    case TProgramCommandLine::TAction::Run: return -1;
    case TProgramCommandLine::TAction::Help: QTextStream(stdout) << ProgramCommandLine::Usage(); return 0;
    case TProgramCommandLine::TAction::Version: QTextStream(stdout) << ProgramCommandLine::VersionText() << Qt::endl; return 0;
    case TProgramCommandLine::TAction::Refused: break;
    }
    QTextStream(stderr) << "trelvo: " << line.Problem << "\n\n" << ProgramCommandLine::Usage();
    return ProgramCommandLine::UsageExitCode;
}

}  // namespace

int main(int argc, char **argv)
{
    // Runs before the application object is built, so help and version work without a display.
    if (const int answered = AnswerCommandLine(argc, argv); answered >= 0)
        return answered;
    TTrelvoApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvo"));
    QApplication::setOrganizationName(QStringLiteral("Tessaron"));

    TGuiPrompts prompts;
    // Installed before any step can prompt. It is cleared at the end because prompts lives on
    // main's stack.
    SetPrompts(&prompts);
    InstallDrawnPrinting();
    TSingleInstance instance(TSingleInstance::ProgramName());
    TdmOrvik dataModule;
    // Published for other code, and cleared only after the steps, and the windows they own, are
    // gone.
    dmOrvik = &dataModule;

    // Stays 1 when start-up throws.
    int exitCode = 1;
    {
        // The inner scope destroys the steps, and with them the windows and globals, before
        // dmOrvik is cleared and the data module leaves scope.
        TProgramSteps steps(instance, dataModule);
        try {
            const Startup::TOutcome outcome = Startup::Run(steps);
            if (outcome == Startup::TOutcome::ShowBoard) {
                // Without a window manager "maximised" is only a wish: take the screen outright.
                if (const QScreen *screen = steps.frmMain->screen())
                    steps.frmMain->setGeometry(screen->availableGeometry());
                steps.frmMain->showMaximized();
                // The event loop's result becomes the program's exit code once the board has been
                // shown.
                exitCode = app.exec();
            } else {
                exitCode = Startup::ExitCode(outcome);
            }
        } catch (const std::exception &e) {
            // Before the message loop nothing else would report it.
            ShowError(ExceptionMessage(e));
        }
    }
    dmOrvik = nullptr;
    SetPrompts(nullptr);
    return exitCode;
}
