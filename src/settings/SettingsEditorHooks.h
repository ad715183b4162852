#pragma once

#include "printing/ReportFiles.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TOrvikPrintersItem;
class TProgressReport;

// What the till list hands back: whether it closed with OK, the till chosen in it, and the
// till this computer is registered as (-1 for none).
struct TTillChoice {
    bool Accepted = false;
    int SelectedTill = -1;
    int ThisTill = -1;
};

// The settings editor's ways out to the screen and the system. The window fills them with
// its dialogs; tests fill them with scripts. The dialogs and the picture reader throw when
// they are needed unfilled; without printer names the device lists are empty, without a
// heading the report keeps its own, without a test print there is no "Test Print", and
// without a progress window the re-link of the cash-ups shows none.
struct TSettingsEditorHooks {
    // The till list, with registration of this computer allowed.
    std::function<TTillChoice()> ChooseTill;
    // The picture-open dialog starting at that file: the file chosen, or nothing.
    std::function<std::optional<QString>(const QString &startFile)> ChoosePicture;
    // Reads the file as a picture; throws when it is none.
    std::function<void(const QString &file)> LoadPicture;
    // The system's printers, offered by the device lists.
    std::function<QStringList()> PrinterNames;
    // Heads the error report of an error that is about to leave the editor.
    std::function<void(const QString &title, const QString &raisedIn)> ReportAs;
    // Prints a short test slip through the link as it stands; throws when that fails, and
    // is false when the link prints nothing (type "None" straight to the port).
    std::function<bool(const TOrvikPrintersItem &link)> PrintTestSlip;
    // The system's folder browser with that title: the folder chosen, or nothing.
    std::function<std::optional<QString>(const QString &title)> ChooseFolder;
    // The access check of an activity code; the program's own check when left empty.
    std::function<bool(const QString &code)> CheckAccess;
    // A progress window for long work, open while the object lives.
    std::function<std::unique_ptr<TProgressReport>()> ShowProgress;
    // Where the report templates are looked for.
    QStringList ReportFolders = ::ReportFolders();
};
