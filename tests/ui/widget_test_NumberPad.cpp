/*
 * Tests the touch number pad TNumberPad and the dialogs built on it: the numeric pad form, the
 * free-text prompt, the password prompt, the password confirmation and the base POS form. Pad
 * tests work through Press, which maps a small key language onto Button(...)->Click and HandleKey.
 * Dialog tests hand a callback to TModalDriver; the callback runs while the dialog is open and
 * ends it by Esc, Enter, a button or done. TLookGuard sets the form look for one test and puts
 * flNormal back at the end, because FormSettings holds the look for every form created in the
 * meantime.
 */
#include "support/WidgetChild.h"
#include "ui/FConfirmPwd.h"
#include "ui/FNumPad.h"
#include "ui/FPassword.h"
#include "ui/KeypadDigits.h"
#include "ui/ModalDriver.h"
#include "ui/NumberPad.h"
#include "ui/TchButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString S(const char *text)
{
    // Test strings are UTF-8 literals; S keeps the conversions short.
    return QString::fromUtf8(text);
}

// The shared look for one test; the normal look again afterwards.
struct TLookGuard {
    // Applied in the constructor so the look is in force before the form under test is built.
    explicit TLookGuard(TFormLook look) { FormSettings().ApplyLook(look); }
    // Restores flNormal, not the look that was there before, so a test that leaves another look
    // behind is reset to normal as well.
    ~TLookGuard() { FormSettings().ApplyLook(flNormal); }
};

// Presses on the pad: digits, "." and "B" (BS) and "C" as buttons; "k" before a digit
// types it on the keypad, "E" is Esc on the keyboard.
void Press(TNumberPad &pad, const char *keys)
{
    for (const char *k = keys; *k; ++k) {
        switch (*k) {
        case '.': pad.Button(npDecimal)->Click(); break;
        case 'B': pad.Button(npBack)->Click(); break;
        case 'C': pad.Button(npClear)->Click(); break;
        case 'E': pad.HandleKey(vkEscape); break;
        case 'k':
            // Step onto the digit after 'k'; the loop's own ++k then moves past it, so "k4k2"
            // sends numpad 4 and then numpad 2.
            ++k;
            // The digit is added as an offset from vkNumpad0, which treats the numpad digit codes
            // as consecutive.
            pad.HandleKey(vkNumpad0 + (*k - '0'));
            break;
        // Any other character is taken as a digit whose value is its TNPButton index, so '7'
        // clicks button 7; this relies on the digit buttons being the enumerators 0 to 9.
        default: pad.Button(static_cast<TNPButton>(*k - '0'))->Click(); break;
        }
    }
}

// A key as a person presses it, to the widget with the focus.
void Key(QDialog &dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Falls back to the dialog itself when nothing has focus, so the key is never sent to a null
    // target.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
    QTest::keyClick(target, key, modifiers);
}

}  // namespace

TEST(NumberPad, TheTextFollowsTheKeysAsASetValueIsTypedOver)
{
    // Each case starts from a fresh pad holding a set 0 that the first digit replaces. changes
    // counts every OnValueChanged, and the cases show it is raised whenever the text changes, even
    // if the value does not: "1." gives two changes with the value still 1.
    const struct {
        const char *name;
        const char *keys;
        double maxValue;
        const char *text;
        double value;
        bool decimalShown;
        int changes;  // OnValueChanged raised
    } cases[] = {
        {"a new pad", "", 0, "0", 0, true, 0},
        {"5 types over the 0", "5", 0, "5", 5, true, 1},
        {"C on a hand-typed 0 changes nothing, so 5 follows it", "0C5", 0, "05", 5, true, 2},
        {"the maximum replaces a larger number", "150", 100, "100", 100, true, 3},
        {"a point hides its button", "1.", 0, "1.", 1, false, 2},
        {"only one point", "1..5", 0, "1.5", 1.5, false, 3},
        {"BS over the point brings it back", "1.5BB", 0, "1", 1, true, 5},
        {"BS on one character empties the text", "5B", 0, "", 0, true, 2},
        {"a point after a set value continues it", ".5", 0, "0.5", 0.5, false, 2},
        {"keypad digits", "k4k2", 0, "42", 42, true, 2},
        {"Esc clears", "42E", 0, "0", 0, true, 3},
        {"the maximum takes the point away", "99.5", 99, "99", 99, true, 4},
    };
    // Worked example: with a maximum of 100, "150" gives 1, 15, then 150, which is over 100 and is
    // replaced by 100, so there are three changes; "0C5" gives 0, then C does nothing on a
    // hand-typed 0, then 5 gives "05", so there are two.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        // parent owns the pad and deletes it at the end of each iteration.
        auto *pad = new TNumberPad(&parent);
        pad->SetMaxValue(c.maxValue);
        int changes = 0;
        // Using pad as the context ends the connection together with the pad, before changes goes
        // out of scope.
        QObject::connect(pad, &TNumberPad::OnValueChanged, pad, [&changes] { ++changes; });
        Press(*pad, c.keys);
        EXPECT_EQ(pad->ValueAsString(), S(c.text));
        EXPECT_DOUBLE_EQ(pad->Value(), c.value);
        // The decimal button's visibility and its enabled state move together in every case here.
        EXPECT_EQ(pad->DecimalVisible(), c.decimalShown);
        EXPECT_EQ(pad->DecimalEnabled(), c.decimalShown);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST(NumberPad, WithoutThePointTheZeroSpansTwoColumns)
{
    QWidget parent;
    auto *pad = new TNumberPad(&parent);
    pad->resize(300, 250);
    parent.show();
    // One column is a third of the inner width; while the point is offered, 0 and the point sit
    // side by side in one row.
    const int w = pad->InnerRect().width() / 3;
    EXPECT_EQ(pad->Button(np0)->width(), w);
    EXPECT_EQ(pad->Button(npDecimal)->geometry().left(), pad->Button(np0)->geometry().right() + 1);
    Press(*pad, "1.");
    // Once the text holds a point, the decimal button hides and 0 widens over its column.
    EXPECT_EQ(pad->Button(np0)->width(), 2 * w);
    EXPECT_TRUE(pad->Button(npDecimal)->isHidden());
    // BS then takes a full-width row whose bottom is the bottom of the inner rect, so it becomes
    // the last row.
    EXPECT_EQ(pad->Button(npBack)->width(), pad->InnerRect().width()) << "BS across the whole width";
    EXPECT_EQ(pad->Button(npBack)->geometry().bottom(), pad->InnerRect().bottom());
}

TEST(NumberPad, WithoutDecimalsThePointIsHiddenWhateverTheButtonsSay)
{
    QWidget parent;
    auto *pad = new TNumberPad(&parent);
    pad->SetAllowDecimal(false);
    // Every button is enabled, yet SetAllowDecimal(false) still keeps the point hidden and
    // disabled.
    pad->SetEnabledButtons(TNPButtons().set());
    EXPECT_TRUE(pad->Button(npDecimal)->isHidden());
    EXPECT_FALSE(pad->DecimalEnabled());
    Press(*pad, "1");
    // Both point keys return true from HandleKey, yet the text stays "1".
    EXPECT_TRUE(pad->HandleKey(vkDecimal));
    EXPECT_TRUE(pad->HandleKey(vkPeriod));
    EXPECT_EQ(pad->ValueAsString(), S("1"));

    TNPButtons someDigits;
    someDigits.set(np1).set(npBack);
    pad->SetEnabledButtons(someDigits);
    EXPECT_TRUE(pad->Button(np1)->isEnabledTo(pad));
    EXPECT_FALSE(pad->Button(np2)->isEnabledTo(pad));
    EXPECT_FALSE(pad->Button(npClear)->isEnabledTo(pad));
    // The enabled set filters only the buttons; the main-row key vk0 + 2 still types 2.
    pad->HandleKey(vk0 + 2);
    EXPECT_EQ(pad->ValueAsString(), S("12")) << "a key acts even when its button is disabled";
    // HandleKey returns false for Return.
    EXPECT_FALSE(pad->HandleKey(vkReturn));
}

TEST(NumPadForm, EscClearsTheValueBeforeItCancels)
{
    const struct {
        const char *name;
        TFormLook look;
        const char *keys;  // keypad digits typed first
        int escapes;       // Esc presses until the dialog closed
    } cases[] = {
        {"the pad hidden: at once", flNormal, "7", 1},
        {"the pad at 0: at once", flTouchScreen, "", 1},
        {"a value: cleared first", flTouchScreen, "72", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A guard for each case, so each form is built in its own look.
        TLookGuard look(c.look);
        TfrmNumPad form;
        int escapes = 0;
        TModalDriver driver([&](QDialog &dialog) {
            for (const char *k = c.keys; *k; ++k)
                Key(dialog, static_cast<Qt::Key>(Qt::Key_0 + (*k - '0')), Qt::KeypadModifier);
            // The pad shows only in the touch look; there the typed keypad digits must land in it,
            // or it shows 0 when none were typed.
            if (c.look == flTouchScreen) {
                EXPECT_EQ(form.numPad->ValueAsString(), S(*c.keys ? c.keys : "0"));
            }
            // At most three presses, so a dialog that never closes cannot loop forever; the count
            // then tells how many Esc presses it took to close.
            while (dialog.isVisible() && escapes < 3) {
                Key(dialog, Qt::Key_Escape);
                ++escapes;
            }
        });
        EXPECT_EQ(form.ShowModal(), mrCancel);
        EXPECT_EQ(escapes, c.escapes);
        // In any look but touch the pad is hidden, so Esc cancels at once even though 7 was typed.
        EXPECT_EQ(form.numPad->isHidden(), c.look != flTouchScreen);
    }
}

TEST(NumPadText, FreeEntryTakesAnyTextThatIsNotBlankInUpperCase)
{
    const struct {
        const char *name;
        const char *typed;
        bool okEnabled;
        bool clickOk;  // else Esc
        bool result;
        const char *entered;
    } cases[] = {
        {"blanks only", "   ", false, false, false, ""},
        {"letters", "ab1", true, true, true, "AB1"},
        {"a typed point is dropped", "1.5", true, true, true, "15"},
        {"cancelled", "abc", true, false, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmNumPad_Text form;
        TModalDriver driver([&](QDialog &dialog) {
            QLineEdit *txt = Child<QLineEdit>(dialog, "txt");
            txt->setFocus();
            // The dialog is expected to turn the typed text to upper case and drop a typed point,
            // and to enable OK only for text that is not blank.
            QTest::keyClicks(txt, S(c.typed));
            auto *ok = Child<TTchButton>(dialog, "btnOK");
            EXPECT_EQ(ok->isEnabled(), c.okEnabled);
            // Enter from the keypad, sent as Key_Enter with KeypadModifier, confirms the dialog.
            if (c.clickOk)
                Key(dialog, Qt::Key_Enter, Qt::KeypadModifier);
            else
                Key(dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(form.Execute(S("Name")), c.result);
        // A cancelled dialog leaves EnteredText empty even when text was typed.
        EXPECT_EQ(form.EnteredText(), S(c.entered));
    }
}

TEST(NumPadText, AMatchTextIsTheOnlyOneAccepted)
{
    const struct {
        const char *typed;
        bool okEnabled;
    } cases[] = {{"yes", true}, {"YES", true}, {"ye", false}, {"yes ", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        TfrmNumPad_Text form;
        TModalDriver driver([&](QDialog &dialog) {
            QLineEdit *txt = Child<QLineEdit>(dialog, "txt");
            QTest::keyClicks(txt, S(c.typed));
            EXPECT_EQ(Child<TTchButton>(dialog, "btnOK")->isEnabled(), c.okEnabled);
            // The callback closes the dialog itself, because only the state of OK is checked.
            dialog.done(mrCancel);
        });
        // The second argument is the text to match; the cases accept it in any case but not with a
        // trailing blank.
        form.Execute(S("Type YES to go on"), S("Yes"));
    }
}

TEST(NumPadText, ALongPromptWrapsAndTheTopGrows)
{
    const struct {
        const char *prompt;
        bool taller;
    } cases[] = {
        {"Enter Driver password", false},
        {"Enter the password of the manager who allows this refund to be made", true},
    };
    // Set by the short prompt, which comes first in the table; the long case compares against it,
    // so the order of the cases matters.
    int oneLine = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prompt);
        TfrmNumPad_Text form;
        TModalDriver driver([&](QDialog &dialog) {
            auto *prompt = Child<QLabel>(dialog, "lblPrompt");
            EXPECT_EQ(prompt->text(), S(c.prompt));
            const int top = Child<QWidget>(dialog, "pnlTop")->height();
            if (!c.taller)
                oneLine = top;
            else
                EXPECT_GT(top, oneLine);
            // The top main panel must be at least as tall as the prompt label and the text panel
            // stacked.
            EXPECT_GE(Child<QWidget>(dialog, "pnlTopMain")->height(), prompt->height() + Child<QWidget>(dialog, "pnlText")->height());
            dialog.done(mrCancel);
        });
        form.Execute(S(c.prompt));
    }
}

TEST(NumPadText, ThePadFeedsTheBoxInTheTouchLook)
{
    TLookGuard look(flTouchScreen);
    TfrmNumPad_Text form;
    form.SetEnteredText(S("12"));
    TModalDriver driver([&](QDialog &dialog) {
        QLineEdit *txt = Child<QLineEdit>(dialog, "txt");
        EXPECT_EQ(txt->text(), S("12"));
        EXPECT_EQ(txt->selectedText(), S("12")) << "the first text is selected, to be typed over";
        auto *pad = Child<TNumberPad>(dialog, "numPad");
        EXPECT_FALSE(pad->isHidden());
        Press(*pad, "345");
        // Pad digits replace the selected first text instead of adding to it.
        EXPECT_EQ(txt->text(), S("345"));
        Press(*pad, "C");
        // In the box, C leaves an empty text, not 0.
        EXPECT_EQ(txt->text(), QString());
        Press(*pad, "7");
        Child<TTchButton>(dialog, "btnOK")->Click();
    });
    EXPECT_TRUE(form.Execute(S("Table")));
    EXPECT_EQ(form.EnteredText(), S("7"));
}

TEST(Password, TheControlledAccessPromptMasksWhatIsTyped)
{
    TfrmPassword form;
    // With decimals allowed, the typed point is kept in the password, whereas the free-text prompt
    // drops it.
    form.SetAllowDecimal(true);
    TModalDriver driver([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), S("Controlled Access"));
        EXPECT_EQ(Child<QLabel>(dialog, "lblHeader")->text(), S("A password is needed:"));
        QLineEdit *txt = Child<QLineEdit>(dialog, "txt");
        EXPECT_EQ(txt->echoMode(), QLineEdit::Password);
        QTest::keyClicks(txt, S("ab1.2"));
        Key(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(form.Execute(S("Enter Driver password")));
    // Letters come back in upper case, as in the free-text prompt.
    EXPECT_EQ(form.EnteredText(), S("AB1.2"));
}

// With Num Lock off the keypad sends Home, Up, End and so on; the program turns them back
// into digits before the password box sees them. With Num Lock on they pass as they are.
TEST(Password, TheKeypadTypesDigitsWhateverNumLock)
{
    // TKeypadDigits works as an application-wide event filter; it is removed at the end so that
    // later tests get keypad keys unchanged.
    TKeypadDigits digits;
    qApp->installEventFilter(&digits);
    struct {
        Qt::Key key;
        char typed;
    } const numLockOff[] = {{Qt::Key_Insert, '0'}, {Qt::Key_End, '1'},    {Qt::Key_Down, '2'},  {Qt::Key_PageDown, '3'},
                            {Qt::Key_Left, '4'},   {Qt::Key_Clear, '5'},  {Qt::Key_Right, '6'}, {Qt::Key_Home, '7'},
                            {Qt::Key_Up, '8'},     {Qt::Key_PageUp, '9'}, {Qt::Key_Delete, '.'}};
    TfrmPassword form;
    form.SetAllowDecimal(true);
    TModalDriver driver([&](QDialog &dialog) {
        QLineEdit *txt = Child<QLineEdit>(dialog, "txt");
        for (const auto &k : numLockOff)
            QTest::keyClick(txt, k.key, Qt::KeypadModifier);
        QTest::keyClick(txt, Qt::Key_9, Qt::KeypadModifier);  // Num Lock on
        QTest::keyClick(txt, Qt::Key_Left);                   // the arrow of the main keyboard still moves
        QTest::keyClick(txt, Qt::Key_1);
        Key(dialog, Qt::Key_Return);
    });
    EXPECT_TRUE(form.Execute(S("Enter Driver password")));
    // Trace: the eleven translated keys give 0123456789., keypad 9 adds 9, the plain Left moves
    // the cursor before that 9, and 1 goes in there, giving 0123456789.19.
    EXPECT_EQ(form.EnteredText(), S("0123456789.19"));
    qApp->removeEventFilter(&digits);
}

TEST(ConfirmPwd, BothBoxesMustHoldTheSameTextThatIsNotEmpty)
{
    const struct {
        const char *name;
        const char *first;
        const char *second;
        bool okEnabled;
    } cases[] = {
        {"two empty boxes", "", "", false},
        {"lower and upper case", "abc", "ABC", true},
        {"blanks at the ends are removed", " abc", "abc ", true},
        {"different texts", "abc", "abd", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmConfirmPwd form;
        TModalDriver driver([&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), S("New Password"));
            QTest::keyClicks(Child<QLineEdit>(dialog, "txt1"), S(c.first));
            QTest::keyClicks(Child<QLineEdit>(dialog, "txt2"), S(c.second));
            auto *ok = Child<TTchButton>(dialog, "btnOK");
            EXPECT_EQ(ok->isEnabled(), c.okEnabled);
            // OK is clicked only when it is enabled, and Cancel otherwise, so every case closes
            // the dialog.
            if (c.okEnabled)
                ok->Click();
            else
                Child<TTchButton>(dialog, "btnCancel")->Click();
        });
        EXPECT_EQ(form.ShowModal(), c.okEnabled ? mrOk : mrCancel);
        // Trimmed and upper-cased, " abc" and "abc " both give ABC; a cancelled dialog leaves
        // Password empty.
        EXPECT_EQ(form.Password(), c.okEnabled ? S("ABC") : QString());
    }
}

TEST(PosForm, SettingAnEmployeeNeedsAConnectionFirst)
{
    TfrmPosForm form;
    try {
        // Throws because no connection has been set; the exact message is checked below.
        form.SetEmpNum(QString());
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "TfrmPosForm.AdoConnection property has not been set");
    }
    // The failed call leaves EmpNum empty.
    EXPECT_EQ(form.EmpNum(), QString());
}

TEST(PosForm, TheButtonPanelTakesFingerSizedButtons)
{
    TfrmPosForm form;
    auto *ok = new TTchButton(S("OK"), form.pnlBottom);
    auto *cancel = new TTchButton(S("Cancel"), form.pnlBottom);
    // A height of 10 is below the touch minimum, so arranging the panel has to make it taller to
    // fit the buttons.
    form.pnlBottom->resize(400, 10);
    ArrangeButtonPanel(form.pnlBottom);
    for (TTchButton *button : {ok, cancel}) {
        EXPECT_GE(button->width(), TouchButtonMinWidth);
        EXPECT_GE(button->height(), TouchButtonMinHeight);
    }
    EXPECT_GE(form.pnlBottom->height(), TouchButtonMinHeight);
    // The gap between neighbouring buttons is exactly ButtonSpacing; right() is inclusive, hence
    // the minus one.
    EXPECT_EQ(cancel->x() - ok->geometry().right() - 1, FormSettings().ButtonSpacing);
    ArrangeButtonPanel(nullptr);  // nothing happens
}

TEST(PosForm, TheLookSetsTheFrameAndTheFontAndIsShared)
{
    const struct {
        TFormLook look;
        bool showBorder;
        bool framed;
        int points;
    } cases[] = {
        {flNormal, false, true, 8},
        {flKeyboard, false, true, 10},
        {flTouchScreen, false, false, 10},
        {flTouchScreen, true, true, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.look);
        // Each case starts from flNormal; SetFormLook then changes the shared setting, which the
        // next line reads back.
        TLookGuard guard(flNormal);
        TfrmPosForm form;
        form.SetShowBorder(c.showBorder);
        form.SetFormLook(c.look);
        EXPECT_EQ(FormSettings().Look, c.look);
        // Frameless only in the touch look without a border; with SetShowBorder(true) the frame
        // comes back.
        EXPECT_EQ(!form.windowFlags().testFlag(Qt::FramelessWindowHint), c.framed);
        // 8 points in the normal look, 10 in the keyboard and touch looks.
        EXPECT_EQ(form.font().pointSize(), c.points);
        EXPECT_EQ(form.font().family(), S("Arial"));
    }
}
