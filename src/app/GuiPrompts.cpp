/*
 * Implements the program's prompts with Qt windows: a message dialog assembled in code, a one-line
 * text question, and wrappers around the program's own forms for passwords, number pads, odometer
 * readings, employee and till selection and the connection string. The message dialog is built in
 * dependent steps: the label sizes itself from the text and half the screen width, the form is
 * sized from the label and the button row, and only then are the buttons placed against the form's
 * bottom and the default, cancel and countdown chosen. Each prompt is parented to the active
 * window, and fonts and button sizes come from FormSettings.
 */
#include "GuiPrompts.h"

#include "clocking/FOdometer.h"
#include "data/datamodOrvik.h"
#include "records/clsOrvikSettings.h"
#include "tills/FTillIDSelect.h"
#include "ui/FConfirmPwd.h"
#include "ui/FConnectionDialog.h"
#include "ui/FPassword.h"
#include "ui/FTimerForm.h"
#include "ui/FormSettings.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <memory>

namespace {

// A button kind with its object name, caption and the result it closes the dialog with.
struct TButtonKind {
    TMsgDlgBtn kind;
    const char *name;
    const char *caption;
    int result;
};

// Left to right, as the buttons are placed.
constexpr TButtonKind ButtonKinds[] = {
    {mbYes, "Yes", "&Yes", mrYes},
    {mbNo, "No", "&No", mrNo},
    {mbOK, "OK", "OK", mrOk},
    {mbCancel, "Cancel", "Cancel", mrCancel},
};

int ResultOf(TMsgDlgBtn kind)
{
    // Kinds absent from ButtonKinds answer mrNone.
    for (const TButtonKind &button : ButtonKinds)
        if (button.kind == kind)
            return button.result;
    return mrNone;
}

QString CaptionOf(TMsgDlgType type)
{
    // mtConfirmation and any unlisted value fall through to the confirmation caption; IconOf does
    // the same with the question icon.
    switch (type) {
    case mtWarning: return QStringLiteral("Warning");
    case mtError: return QStringLiteral("Error");
    case mtInformation: return QStringLiteral("Information");
    case mtConfirmation: break;
    }
    return QStringLiteral("Confirm");
}

QStyle::StandardPixmap IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return QStyle::SP_MessageBoxWarning;
    case mtError: return QStyle::SP_MessageBoxCritical;
    case mtInformation: return QStyle::SP_MessageBoxInformation;
    case mtConfirmation: break;
    }
    return QStyle::SP_MessageBoxQuestion;
}

// The texts separate their lines with carriage returns.
QString DisplayText(const QString &text)
{
    // "\r\n" is replaced before a lone "\r", so a Windows line break becomes one newline rather
    // than two.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// The screen of the main window, else of the active window, else the primary one.
QScreen *MainScreen()
{
    // The first visible main window in top-level order decides.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (qobject_cast<QMainWindow *>(window) && window->isVisible())
            return window->screen();
    if (QWidget *active = QApplication::activeWindow())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

void CentreOn(QWidget *form, const QScreen *screen)
{
    // Without a screen the form stays where it is.
    if (screen)
        form->move(screen->availableGeometry().center() - form->rect().center());
}

void UseFont(QWidget *widget, const QFont &font, const QColor &colour)
{
    // Both text roles are set so the colour applies to labels and buttons alike.
    widget->setFont(font);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

QPushButton *KitButton(QWidget *form, const char *name, const QString &caption, QRect bounds)
{
    const TFormSettings &look = FormSettings();
    auto *button = new QPushButton(caption, form);
    button->setObjectName(QString::fromLatin1(name));
    UseFont(button, look.ButtonFont, look.ButtonFontColour);
    button->setGeometry(bounds);
    return button;
}

}  // namespace

// ---- The message dialog

namespace {

// The text at (50, 8), as wide as its widest line; past half the screen it wraps there.
QLabel *AddMessageLabel(QWidget *form, const QString &text, int halfScreen)
{
    const TFormSettings &look = FormSettings();
    auto *message = new QLabel(form);
    message->setObjectName(QStringLiteral("Message"));
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    UseFont(message, look.DialogFont, look.DialogFontColour);
    message->setText(DisplayText(text));
    const QFontMetrics metrics(look.DialogFont);
    // Lines come from the label's converted text, so carriage returns already count as breaks.
    const QStringList lines = message->text().split(u'\n');
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int lineHeight = metrics.height();
    int width = widest;
    int height = 0;
    // Only text wider than half the screen wraps; the extra height adds whole lines by integer
    // division, so a 1500 px line on a 960 px half screen adds 1500 / 960 = 1 line to the one
    // already counted.
    if (widest > halfScreen) {
        message->setWordWrap(true);
        width = halfScreen;
        height = widest / width * lineHeight;
    }
    height += static_cast<int>(lines.size()) * lineHeight;
    // Every wrapped line must show, also when several lines wrap or words break early.
    if (message->wordWrap())
        height = std::max(height, metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, message->text()).height());
    // Placed right of the 32 px icon that starts at x 8.
    message->setGeometry(50, 8, width, height);
    return message;
}

int ButtonRowWidth(const TMsgDlgButtons &buttons)
{
    const TFormSettings &look = FormSettings();
    const auto count = static_cast<int>(std::count_if(std::begin(ButtonKinds), std::end(ButtonKinds),
                                                      [&](const TButtonKind &kind) { return buttons.contains(kind.kind); }));
    // Width of n buttons and n - 1 gaps: three buttons of, say, 75 px with 8 px spacing take 241
    // px; no buttons take 0.
    return count > 0 ? count * look.ButtonWidth + (count - 1) * look.ButtonSpacing : 0;
}

// The buttons of the set in their fixed order, centred along the bottom; each closes the
// dialog with its result.
QHash<TMsgDlgBtn, QPushButton *> AddButtonRow(QDialog *form, const TMsgDlgButtons &buttons)
{
    // The form must already have its final size, since the row is centred on its width and set 8
    // px above its bottom edge.
    const TFormSettings &look = FormSettings();
    QHash<TMsgDlgBtn, QPushButton *> placed;
    int x = (form->width() - ButtonRowWidth(buttons)) / 2;
    const int top = form->height() - look.ButtonHeight - 8;
    for (const TButtonKind &kind : ButtonKinds) {
        if (!buttons.contains(kind.kind))
            continue;
        QPushButton *button = KitButton(form, kind.name, QString::fromLatin1(kind.caption), {x, top, look.ButtonWidth, look.ButtonHeight});
        x += look.ButtonWidth + look.ButtonSpacing;
        const int result = kind.result;
        // Each button ends the dialog with its own result, so exec returns mrYes, mrNo, mrOk or
        // mrCancel.
        QObject::connect(button, &QPushButton::clicked, form, [form, result] { form->done(result); });
        placed.insert(kind.kind, button);
    }
    return placed;
}

// OK (else Yes) is the default and counts down; Cancel (else No, else OK) answers Esc.
void ChooseDefaultAndCancel(TfrmTimerForm *form, const QHash<TMsgDlgBtn, QPushButton *> &placed, int timeoutSeconds)
{
    // The first placed button of the listed kinds with its result, or null with mrNone.
    auto first = [&placed](std::initializer_list<TMsgDlgBtn> kinds) -> std::pair<QPushButton *, int> {
        for (TMsgDlgBtn kind : kinds)
            if (QPushButton *button = placed.value(kind))
                return {button, ResultOf(kind)};
        return {nullptr, mrNone};
    };
    // In a Yes/No dialog Esc answers No and Yes is the default; an OK-only dialog uses OK for
    // both.
    form->SetCancelButton(first({mbCancel, mbNo, mbOK}).first);
    // The timeout is cleared first, so a dialog without OK or Yes, or with a timeout of zero or
    // less, never counts down.
    form->SetTimeout(0);
    const auto [byDefault, defaultResult] = first({mbOK, mbYes});
    if (!byDefault)
        return;
    byDefault->setDefault(true);
    byDefault->setFocus();
    if (timeoutSeconds > 0) {
        // The countdown runs on the default button, and the form is given that button's result for
        // when the time runs out.
        form->SetCountdownButton(byDefault);
        form->SetTimeoutResult(defaultResult);
        form->SetTimeout(timeoutSeconds);
    }
}

}  // namespace

std::unique_ptr<TfrmTimerForm> CreateMessageDialog(const QString &text, TMsgDlgType type, const TMsgDlgButtons &buttons, int timeoutSeconds,
                                                   QWidget *parent)
{
    const TFormSettings &look = FormSettings();
    auto form = std::make_unique<TfrmTimerForm>(parent);
    form->setObjectName(QStringLiteral("MessageDialog"));
    form->setWindowTitle(CaptionOf(type));
    form->setLayoutDirection(QGuiApplication::layoutDirection());
    QPalette face = form->palette();
    face.setColor(QPalette::Window, ButtonFaceColour());
    form->setPalette(face);
    form->setAutoFillBackground(true);
    // The screen is chosen once and used both for the wrapping width and for centring; with no
    // screen a half width of 512 px is used.
    const QScreen *screen = MainScreen();

    auto *image = new QLabel(form.get());
    image->setObjectName(QStringLiteral("Image"));
    image->setPixmap(form->style()->standardIcon(IconOf(type), nullptr, form.get()).pixmap(32, 32));
    image->setGeometry(8, 8, 32, 32);

    const QLabel *message = AddMessageLabel(form.get(), text, screen ? screen->geometry().width() / 2 : 512);
    // Width is the larger of icon, gap and label or the button row, plus 16 px: a 200 px label
    // gives 32 + 200 + 10 = 242, so with a 158 px row the form is 258 wide; the height keeps at
    // least the icon's 32 px above the buttons.
    form->setFixedSize(std::max(32 + message->width() + 10, ButtonRowWidth(buttons)) + 16,
                       std::max(32, message->height()) + look.ButtonHeight + 26);
    ChooseDefaultAndCancel(form.get(), AddButtonRow(form.get(), buttons), timeoutSeconds);
    CentreOn(form.get(), screen);
    return form;
}

// ---- The text question

std::unique_ptr<QDialog> CreateInputTextDialog(const QString &caption, const QString &prompt, const QString &value, QWidget *parent)
{
    // The caller owns the returned dialog and reads the entry from its child named txtValue.
    const TFormSettings &look = FormSettings();
    auto form = std::make_unique<QDialog>(parent);
    form->setObjectName(QStringLiteral("InputText"));
    form->setWindowTitle(caption);
    UseFont(form.get(), look.DialogFont, look.DialogFontColour);

    // Sizes in quarters of the average letter width and eighths of the line height.
    const QFontMetrics metrics(look.DialogFont);
    // The average of 52 letters gives cx; at 7 px the form is 180 * 7 / 4 = 315 px wide, the
    // margin 14 and the edit box 287.
    const int cx = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    const int cy = metrics.height();
    const int clientWidth = 180 * cx / 4;
    const int left = 8 * cx / 4;
    const int boxWidth = 164 * cx / 4;

    auto *label = new QLabel(prompt, form.get());
    label->setObjectName(QStringLiteral("lblPrompt"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The prompt wraps at the box width, and the label takes exactly the height the wrapped text
    // needs.
    const QRect promptArea = metrics.boundingRect(QRect(0, 0, boxWidth, 1 << 20), Qt::TextWordWrap, prompt);
    label->setGeometry(left, 8 * cy / 8, std::min(boxWidth, promptArea.width()), promptArea.height());

    auto *edit = new QLineEdit(value, form.get());
    edit->setObjectName(QStringLiteral("txtValue"));
    edit->setMaxLength(255);
    // The edit sits 5 px below the label; the buttons sit 15 px below the edit, OK and Cancel 9 px
    // either side of the centre.
    edit->setGeometry(left, label->geometry().bottom() + 1 + 5, boxWidth, edit->sizeHint().height());
    // Selected and focused so that typing replaces the given value.
    edit->selectAll();
    edit->setFocus();

    const int buttonTop = edit->geometry().bottom() + 1 + 15;
    const int centre = clientWidth / 2;
    QPushButton *ok = KitButton(form.get(), "btnOK", QStringLiteral("OK"),
                                {centre - 9 - look.ButtonWidth, buttonTop, look.ButtonWidth, look.ButtonHeight});
    ok->setDefault(true);
    QPushButton *cancel =
        KitButton(form.get(), "btnCancel", QStringLiteral("Cancel"), {centre + 9, buttonTop, look.ButtonWidth, look.ButtonHeight});
    QObject::connect(ok, &QPushButton::clicked, form.get(), [form = form.get()] { form->done(mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, form.get(), [form = form.get()] { form->done(mrCancel); });

    form->setFixedSize(clientWidth, buttonTop + look.ButtonHeight + 13);
    CentreOn(form.get(), MainScreen());
    return form;
}

// ---- TGuiPrompts

int TGuiPrompts::MessageDialog(const QString &text, TMsgDlgType type, const TMsgDlgButtons &buttons, int timeoutSeconds)
{
    // The dialog is destroyed when exec returns; the result is the clicked button's result or the
    // timeout result.
    return CreateMessageDialog(text, type, buttons, timeoutSeconds, QApplication::activeWindow())->exec();
}

bool TGuiPrompts::InputText(const QString &caption, const QString &prompt, QString &value)
{
    const std::unique_ptr<QDialog> form = CreateInputTextDialog(caption, prompt, value, QApplication::activeWindow());
    // Only OK counts; the trimmed entry is written back, and an empty one answers false even after
    // OK.
    if (form->exec() != mrOk)
        return false;
    value = form->findChild<QLineEdit *>(QStringLiteral("txtValue"))->text().trimmed();
    return !value.isEmpty();
}

std::optional<QString> TGuiPrompts::EditConnectionString(const QString &initial)
{
    return TfrmConnection::Edit(initial, TdmOrvik::DefaultDatabaseFile(), QApplication::activeWindow());
}

// ---- The touch dialogs

namespace {

// A till set to the touch-screen look shows the number pad in its prompts.
void UseTillFormLook()
{
    try {
        // Only a till set to the touch-screen look changes the shared look; otherwise the look is
        // left as it is.
        if (OrvikSettings && OrvikSettings->ThisTill().FormLook() == flTouchScreen)
            FormSettings().ApplyLook(flTouchScreen);
    } catch (const std::exception &) {
        // Settings not loaded yet: the shared look stays.
    }
}

std::optional<QString> AskText(TfrmNumPad_Text &form, const QString &prompt, const QString &matchText)
{
    // The look is applied just before the form runs, so each prompt follows the current till's
    // setting.
    UseTillFormLook();
    if (!form.Execute(prompt, matchText))
        return std::nullopt;
    return form.EnteredText();
}

}  // namespace

std::optional<QString> TGuiPrompts::Password(const QString &prompt)
{
    TfrmPassword form(QApplication::activeWindow());
    // Passwords accept the decimal key as well as digits.
    form.SetAllowDecimal(true);
    return AskText(form, prompt, QString());
}

std::optional<QString> TGuiPrompts::NumPadText(const QString &prompt, const QString &matchText, bool allowDecimal)
{
    TfrmNumPad_Text form(QApplication::activeWindow());
    form.SetAllowDecimal(allowDecimal);
    return AskText(form, prompt, matchText);
}

std::optional<QString> TGuiPrompts::ConfirmNewPassword()
{
    TfrmConfirmPwd form(QApplication::activeWindow());
    form.SetShowBorder(true);
    // Any result but OK counts as cancelled.
    if (form.ShowModal() != mrOk)
        return std::nullopt;
    return form.Password();
}

std::optional<TOdometerEntry> TGuiPrompts::OdometerAndFloat(TAdoConnection *connection, const QString &empNum)
{
    TfrmOdometer form(QApplication::activeWindow());
    form.SetShowBorder(true);
    form.SetFloatEntryEnabled(true);
    form.SetAdoConnection(connection);
    form.SetEmpNum(empNum);
    if (form.ShowModal() != mrOk)
        return std::nullopt;
    // All three values are read from the form only after OK.
    return TOdometerEntry{form.Reading(), form.Float(), form.Tillshift()};
}

std::optional<QString> TGuiPrompts::PickEmployee(TAdoConnection *connection)
{
    TfrmDbSelector form(QApplication::activeWindow());
    form.setWindowTitle(QStringLiteral("Employees"));
    form.qry.SetConnection(connection);
    form.QryStrings = {QStringLiteral("SELECT empnum AS \"Emp #\", lastname, firstname FROM employee ORDER BY lastname, firstname")};
    form.SetAllowEdit(true);  // for the Cancel button; the list itself is not edited
    form.nav->hide();
    // A selection without a current row counts as cancelled.
    if (!form.Execute() || form.CurrentRow() < 0)
        return std::nullopt;
    // The query is moved to the selected row before its employee number is read through the alias
    // "Emp #".
    SeekRow(form.qry, form.CurrentRow());
    return form.qry.FieldByName(QStringLiteral("Emp #")).AsString();
}

int TGuiPrompts::SelectTill(TAdoConnection *connection)
{
    TfrmTillIDSelect form(QApplication::activeWindow());
    form.SetAdoConnection(connection);
    form.SetAllowEdit(true);
    form.DoRefresh();
    // The list is refreshed before the form shows, and the form's modal result is returned
    // unchanged.
    return form.ShowModal();
}
