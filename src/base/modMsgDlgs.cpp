/*
 * Every modal question goes through one replaceable TPrompts service, and the free dialog helpers
 * are built on it. Until a service is set, or after null is set, TNoPrompts answers each call by
 * throwing an EVxException that names the question, so asking with no dialogs installed fails at
 * once. The helpers only format the text and choose the dialog type and buttons.
 */
#include "modMsgDlgs.h"

#include "clsEVxException.h"

namespace {

class TNoPrompts final : public TPrompts {
    // Marked noreturn so that each override below can end without a return value.
    [[noreturn]] static void Refuse(const QString &what)
    {
        throw EVxException(QStringLiteral("No dialogs are available to ask: ") + what, QStringLiteral("TPrompts"));
    }

public:
    // The type, buttons and timeout go unused, since no dialog is shown.
    int MessageDialog(const QString &text, TMsgDlgType, const TMsgDlgButtons &, int) override { Refuse(text); }
    bool InputText(const QString &, const QString &prompt, QString &) override { Refuse(prompt); }
    std::optional<QString> EditConnectionString(const QString &) override { Refuse(QStringLiteral("connection string")); }
    std::optional<QString> Password(const QString &prompt) override { Refuse(prompt); }
    std::optional<QString> NumPadText(const QString &prompt, const QString &, bool) override { Refuse(prompt); }
    std::optional<QString> ConfirmNewPassword() override { Refuse(QStringLiteral("new password")); }
    std::optional<TOdometerEntry> OdometerAndFloat(TAdoConnection *, const QString &empNum) override
    {
        Refuse(QStringLiteral("odometer of ") + empNum);
    }
    std::optional<QString> PickEmployee(TAdoConnection *) override { Refuse(QStringLiteral("employee pick list")); }
    int SelectTill(TAdoConnection *) override { Refuse(QStringLiteral("till list")); }
};

TNoPrompts g_noPrompts;
// Not owned: SetPrompts stores the caller's pointer, which must outlive its use.
TPrompts *g_prompts = &g_noPrompts;

}  // namespace

TPrompts &Prompts()
{
    return *g_prompts;
}

void SetPrompts(TPrompts *prompts)
{
    g_prompts = prompts ? prompts : &g_noPrompts;
}

int MessageDialog(const QString &text, TMsgDlgType type, const TMsgDlgButtons &buttons, int timeoutSeconds)
{
    return Prompts().MessageDialog(text, type, buttons, timeoutSeconds);
}

void ShowError(const QString &text)
{
    // The modal result is dropped, since OK is the only button offered.
    MessageDialog(text, mtError, {mbOK}, 0);
}

void ShowInformation(const QString &text)
{
    MessageDialog(text, mtInformation, {mbOK}, 0);
}

void ReportError(const QString &title, const QString &reason, const QString &raisedIn)
{
    // Lines are separated by \r. ReportError("Save failed", "Locked", "Orders") gives "Save
    // failed\rReason: Locked\r\rRaised In: Orders".
    ShowError(title + u'\r' + QStringLiteral("Reason: ") + reason + QStringLiteral("\r\r") + QStringLiteral("Raised In: ") + raisedIn);
}

bool InputText(const QString &caption, const QString &prompt, QString &value)
{
    return Prompts().InputText(caption, prompt, value);
}

QString FailureText(const QString &what, const QString &reason, const QString &raisedIn, const QString &raisedInLabel)
{
    // Uses the same layout as ReportError, returned as text with a chosen label in front of the
    // place.
    return what + u'\r' + QStringLiteral("Reason: ") + reason + QStringLiteral("\r\r") + raisedInLabel + raisedIn;
}
