/*
 * Widget-level tests of the TfrmSettings window. Run reloads till 1, builds the form and shows it
 * modally while a TModalDriver runs the test's actions inside the modal loop; each action closes
 * the window itself so ShowModal can return. WalkControls covers a whole control table. StoredText
 * picks a non-default stored text for each control, ShownValue predicts what its widget shows, and
 * Change alters the widget as a person would. After each Apply, exactly that control's key must
 * differ. Other tests check the layout at a fixed size, save prompts on closing, a failing save,
 * keyboard page switching and printer links.
 */
#include "SettingsFixture.h"
#include "base/clsEVxException.h"
#include "settings/ColourBox.h"
#include "settings/FMainSettings.h"
#include "settings/SettingWidgets.h"
#include "support/StrictPrompts.h"
#include "support/WidgetChild.h"
#include "ui/ModalDriver.h"
#include "ui/TchButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <algorithm>

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// A stored text for each control that is not its key's default, within its limits.
QString StoredText(const TSettingControl &control)
{
    // A logo shown needs its file, and a monitor other than the first is not there.
    if (control.Key() == QLatin1String("DISPLAY LOGO") || control.Key() == QLatin1String("INV MONITOR"))
        return S("0");
    // Checked before the kind, because picklist flags share one key whatever kind their control
    // is.
    if (control.access == TKeyAccess::PicklistFlag)
        return S("7");  // flags 0, 1 and 2
    switch (control.kind) {
    case TControlKind::Check: return S("1");
    case TControlKind::Radio: return S("1");
    // The last choice, so it differs from a first-choice default; with three choices this is "2".
    case TControlKind::Choice: return QString::number(control.Choices().size() - 1);
    // One below the maximum keeps the value in range and leaves room to step down; a maximum of 10
    // gives "9", and no maximum gives 7.
    case TControlKind::Spin: return QString::number(control.max > 0 ? static_cast<int>(control.max) - 1 : 7);
    case TControlKind::FloatSpin: return S("2.5");
    case TControlKind::Amount: return S("75");
    case TControlKind::Colour: return S("255");
    case TControlKind::NumberText: return S("1.5");
    case TControlKind::Time: return S("01:30");
    case TControlKind::Text:
    // A logo path gets a file path, while other text and device boxes get a device-style address.
    case TControlKind::Device: return control.access == TKeyAccess::LogoPath ? S("C:\\Logos\\none.bmp") : S("tcp://host:9100");
    // Lines get no stored text, so an empty string is returned.
    case TControlKind::Lines: break;
    }
    return {};
}

// The value the control's widget shows for that stored text.
QVariant ShownValue(const TSettingControl &control)
{
    // Recomputes the stored text so the prediction always matches what StoredText wrote for this
    // control.
    const QString text = StoredText(control);
    if (control.access == TKeyAccess::PicklistFlag)
        return control.value < 2;
    switch (control.kind) {
    case TControlKind::Check: return text == QLatin1String("1");
    // A radio button is ticked only when the stored number equals its own value.
    case TControlKind::Radio: return text.toInt() == control.value;
    case TControlKind::Choice:
    case TControlKind::Spin:
    case TControlKind::Colour: return text.toInt();
    case TControlKind::FloatSpin: return text.toDouble();
    case TControlKind::Amount: return QVariant::fromValue(Currency::FromString(text));
    // Parsed with the same "HH:mm" form StoredText uses, so "01:30" becomes 1:30.
    case TControlKind::Time: return QTime::fromString(text, S("HH:mm"));
    default: return text;
    }
}

// Changes the widget as a person would; false when the change is refused.
bool Change(const TSettingControl &control, QWidget *widget, TStrictPrompts &prompts)
{
    switch (control.kind) {
    case TControlKind::Check:
        // No access hook is set, so the click meets the built-in CA150 refusal; the message is
        // expected and the change counts as refused.
        if (control.Name() == QLatin1String("chkExclExternalLocations")) {
            prompts.ExpectExactMessage(mtInformation, S("There are no activities associated with Activity Code: CA150"));
            static_cast<QCheckBox *>(widget)->click();
            return false;
        }
        [[fallthrough]];
    case TControlKind::Radio: static_cast<QAbstractButton *>(widget)->click(); return true;
    case TControlKind::Choice:
    case TControlKind::Colour: {
        auto *list = static_cast<QComboBox *>(widget);
        // Moves to the next entry and wraps around; index 2 of 3 goes to 0, which still differs
        // from the stored last choice.
        list->setCurrentIndex((list->currentIndex() + 1) % list->count());
        return true;
    }
    case TControlKind::Device: {
        auto *list = static_cast<QComboBox *>(widget);
        // Appending "0" always changes the text, whatever it was.
        list->setCurrentText(list->currentText() + S("0"));
        return true;
    }
    // Stepping down from max-1 stays within the limits.
    case TControlKind::Spin: static_cast<QSpinBox *>(widget)->stepDown(); return true;
    case TControlKind::FloatSpin: static_cast<QDoubleSpinBox *>(widget)->stepDown(); return true;
    // Steps the current section of the time by one, so 01:30 changes.
    case TControlKind::Time: static_cast<QTimeEdit *>(widget)->stepBy(1); return true;
    case TControlKind::Text:
        // A click on the logo path asks to clear it, and Yes clears it, which is the change.
        if (control.access == TKeyAccess::LogoPath) {
            prompts.ExpectExactMessage(mtConfirmation, S("Clear the image path?"), mrYes);
            QTest::mouseClick(widget, Qt::LeftButton);
            return true;
        }
        // Backup path boxes are likewise changed by a click that removes the path after
        // confirmation.
        if (control.Name().startsWith(QLatin1String("txtBackupPath"))) {
            prompts.ExpectExactMessage(mtConfirmation, S("This will remove the backup path. Are you sure?"), mrYes);
            QTest::mouseClick(widget, Qt::LeftButton);
            return true;
        }
        [[fallthrough]];
    case TControlKind::NumberText:
    case TControlKind::Amount:
        widget->setFocus();
        // Focus first, so the keystroke reaches this box and not the one that held focus.
        QTest::keyClicks(widget, S("5"));
        return true;
    // Lines are not changed here, so they count as refused.
    case TControlKind::Lines: break;
    }
    return false;
}

// Shows the page, and the pages it sits on.
void Reveal(QWidget *page)
{
    // A tab widget's pages sit in its internal stack, so the tab widget is a page's grandparent.
    // Each level found on the way up is made current, so nested pages become visible.
    for (QWidget *child = page; child->parentWidget(); child = child->parentWidget())
        if (auto *tabs = qobject_cast<QTabWidget *>(child->parentWidget()->parentWidget()); tabs && tabs->indexOf(child) >= 0)
            tabs->setCurrentWidget(child);
}

}  // namespace

class SettingsWindow : public TSettingsFixture {
protected:
    void SetUp() override
    {
        TSettingsFixture::SetUp();
        StoreShopDefaults();
    }
    void WalkControls(std::span<const TSettingControl> table, const QString &sysClass, TOrvikSettingsData &data);
    // The window on till 1, shown modally while act works on it; the modal result.
    int Run(const std::function<void(TfrmSettings &)> &act)
    {
        // Settings are reloaded on each run, and the form lives only for the call.
        settings.Load(1);
        settings.TillID = 1;
        TfrmSettings form(settings);
        TModalDriver driver([&](QDialog &) { act(form); });
        return form.ShowModal();
    }
};
TRELVO_ENGINE_TEST_SUITE(SettingsWindow);

// Stores a text for every keyed control of the table, checks that the window shows each,
// then changes each as a person would and checks that "&Apply" writes exactly its key.
void SettingsWindow::WalkControls(std::span<const TSettingControl> table, const QString &sysClass, TOrvikSettingsData &data)
{
    // Values are set in memory first and then written together by UpdateAll, and the stored
    // snapshot is taken after that.
    for (const TSettingControl &control : table)
        if (control.HasKey())
            data.Setting(control.Key())->SetValue(StoredText(control));
    data.UpdateAll();
    const QMap<QString, QString> stored = Stored(sysClass);
    // The boxes that enable others come last, while those others can still be changed.
    std::vector<TSettingControl> order;
    for (const TSettingControl &control : table)
        if (control.HasKey())
            order.push_back(control);
    // Rank 0 for ordinary boxes, 1 for chkNOMADUseRemote, 2 for chkCCNomad and chkOneCashup. The
    // stable sort keeps table order within each rank; unticking chkOneCashup, for example,
    // disables chkNoTillsIfShopUnposted.
    const auto rank = [](const TSettingControl &c) {
        return c.Name() == QLatin1String("chkNOMADUseRemote")                                         ? 1
               : c.Name() == QLatin1String("chkCCNomad") || c.Name() == QLatin1String("chkOneCashup") ? 2
                                                                                                      : 0;
    };
    std::stable_sort(order.begin(), order.end(), [&rank](const TSettingControl &a, const TSettingControl &b) { return rank(a) < rank(b); });
    Run([&](TfrmSettings &form) {
        for (const TSettingControl &control : order) {
            SCOPED_TRACE(control.name);
            QWidget *widget = Child<QWidget>(form, control.name);
            // Each widget must show the predicted value, and be hidden exactly as its table entry
            // says.
            EXPECT_EQ(SettingWidgetValue(widget, control.kind), ShownValue(control));
            EXPECT_EQ(widget->isHidden(), control.hidden);
        }
        // Apply stays disabled until something changes, and a save with no changes must leave
        // every stored text as it was.
        EXPECT_FALSE(form.btnApply->isEnabled());
        ASSERT_TRUE(form.Editor().SaveChanges());
        EXPECT_EQ(Stored(sysClass), stored) << "nothing touched, nothing changed";

        QMap<QString, QString> before = stored;
        for (const TSettingControl &control : order) {
            SCOPED_TRACE(control.name);
            // A fresh strict scope per control, so the prompts Change expects apply to that
            // control alone.
            TStrictPrompts prompts;
            const bool taken = Change(control, Child<QWidget>(form, control.name), prompts);
            // Apply is enabled exactly when the change was taken, so a refused change must not
            // mark the window changed.
            ASSERT_EQ(form.btnApply->isEnabled(), taken);
            if (taken)
                form.btnApply->Click();
            EXPECT_FALSE(form.btnApply->isEnabled());
            const QMap<QString, QString> after = Stored(sysClass);
            QStringList changed;
            for (auto key = after.cbegin(); key != after.cend(); ++key)
                if (before.value(key.key()) != key.value())
                    changed.append(key.key());
            EXPECT_EQ(changed, taken ? QStringList{control.Key()} : QStringList{});
            // The snapshot moves on after each control, so each comparison sees only the latest
            // Apply.
            before = after;
        }
        form.btnClose->Click();
    });
}

TEST_P(SettingsWindow, EveryTillControlShowsItsKeyAndAChangeWritesExactlyThatKey)
{
    TOrvikLocalSettings till;
    till.SetAdoConnection(&con);
    // Till settings are stored under the till number, hence the class "1".
    till.Populate(1);
    WalkControls(TillSettingControls(), S("1"), till);
}

TEST_P(SettingsWindow, EveryShopControlShowsItsKeyAndAChangeWritesExactlyThatKey)
{
    TOrvikGlobalSettings shop;
    shop.SetAdoConnection(&con);
    shop.Load();
    // These keys are set to 1 so the boxes they govern are shown and can be clicked.
    for (const char *key : {"INV_EDIT_VISIBLE", "EXCL_EXTERNAL_VISIBLE", "DISPLAY GRV SETTINGS"})
        shop.Setting(S(key))->SetValue(S("1"));
    WalkControls(ShopSettingControls(), S("GLOBAL"), shop);
}

TEST_P(SettingsWindow, EveryPageFitsTheWindowOnAnEightHundredBySixHundredScreen)
{
    // Departments and a linked printer give the lists content, so their pages lay out as in use.
    con.Exec(S("INSERT INTO Departments (Description) VALUES ('Burgers')"));
    con.Exec(S("INSERT INTO Departments (Description) VALUES ('Pizza')"));
    Link(1, AddPrinter("Counter Slip", 0));
    Run([&](TfrmSettings &form) {
        // The window's fixed size, and minimum sizes for the three bottom buttons.
        EXPECT_EQ(form.size(), QSize(782, 539));
        for (TTchButton *button : {form.btnRevert, form.btnApply, form.btnClose}) {
            EXPECT_GE(button->width(), 96);
            EXPECT_GE(button->height(), 44);
        }
        const QRect window = form.rect();
        for (QTabWidget *pages : form.findChildren<QTabWidget *>()) {
            for (int i = 0; i < pages->count(); ++i) {
                QWidget *page = pages->widget(i);
                Reveal(page);
                // Lets the newly current page lay out before its widgets are measured.
                QApplication::processEvents();
                for (QWidget *widget : page->findChildren<QWidget *>()) {
                    if (!widget->isVisible() || widget->size().isEmpty())
                        continue;
                    SCOPED_TRACE(page->objectName().toStdString() + " " + widget->objectName().toStdString() + " " +
                                 widget->metaObject()->className());
                    // Maps the widget's top-left corner into window coordinates, so its whole area
                    // can be checked against the window.
                    const QRect area(widget->mapTo(&form, QPoint(0, 0)), widget->size());
                    EXPECT_TRUE(window.contains(area)) << "outside the window";
                    if (auto *bar = qobject_cast<QTabBar *>(widget)) {
                        // The last tab's right edge must fit in the bar; if it did not, the tabs
                        // would scroll.
                        EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width()) << "tabs scrolled";
                        continue;
                    }
                    const bool text =
                        qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget) || qobject_cast<QComboBox *>(widget);
                    // Labels, buttons and combo boxes must be at least their minimum size hint, or
                    // their text would be cut off.
                    if (text && widget->minimumSizeHint().isValid()) {
                        EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << "cut off";
                        EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << "cut off";
                    }
                }
            }
        }
        form.btnClose->Click();
    });
}

TEST_P(SettingsWindow, ClosingAChangedWindowAsksWhetherToSave)
{
    Run([&](TfrmSettings &form) {
        Child<QCheckBox>(form, "chkLogTimes")->click();
        {
            TStrictPrompts prompts;
            // Cancel on the save prompt keeps the window open after Escape.
            prompts.ExpectExactMessage(mtConfirmation, S("Save Changes?"), mrCancel);
            QTest::keyClick(&form, Qt::Key_Escape);
        }
        EXPECT_TRUE(form.isVisible());
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtConfirmation, S("Save Changes?"), mrYes);
        form.btnClose->Click();
        EXPECT_FALSE(form.isVisible());
    });
    // The raw stored text is "1|"; in the shop tests, Shop strips the part from the '|'.
    EXPECT_EQ(Stored(S("1")).value(S("LOG TIMES")), S("1|"));
}

TEST_P(SettingsWindow, ASaveThatFailsOnClosingKeepsTheWindowOpen)
{
    Link(1, AddPrinter("Counter Slip", 0));
    Run([&](TfrmSettings &form) {
        Child<QSpinBox>(form, "spinPrntCopies")->stepUp();
        // Renaming the link table makes the next save fail.
        con.Exec(S("ALTER TABLE TillsLinkPrinters RENAME TO Gone"));
        {
            TStrictPrompts prompts;
            prompts.ExpectExactMessage(mtConfirmation, S("Save Changes?"), mrYes);
            // The failure escapes the click, yet the window stays open and Apply stays enabled, so
            // the change is kept.
            EXPECT_ANY_THROW(form.btnClose->Click());
        }
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(form.btnApply->isEnabled());
        // With the table restored, answering No closes without saving.
        con.Exec(S("ALTER TABLE Gone RENAME TO TillsLinkPrinters"));
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtConfirmation, S("Save Changes?"), mrNo);
        form.btnClose->Click();
        EXPECT_FALSE(form.isVisible());
    });
}

TEST_P(SettingsWindow, CtrlTabTurnsThePagesAroundTheFocus)
{
    Run([&](TfrmSettings &form) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Focus sits on a control of the inner page set, so Ctrl+Tab turns that set and not the
        // outer one.
        Child<QWidget>(form, "cboDefaultTransaction")->setFocus();
        QTest::keyClick(&form, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(form.pagectrlSpecificComputer->currentWidget()->objectName(), S("tabPrinterSettings"));
        EXPECT_EQ(form.PageControl->currentIndex(), 0);
        // Two steps back from tabPrinterSettings land on tabCreditCard.
        QTest::keyClick(&form, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(&form, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(form.pagectrlSpecificComputer->currentWidget()->objectName(), S("tabCreditCard"));
        // Alt+P switches the outer page control to tabGeneral.
        QTest::keyClick(&form, Qt::Key_P, Qt::AltModifier);
        EXPECT_EQ(form.PageControl->currentWidget()->objectName(), S("tabGeneral"));
        form.btnClose->Click();
    });
}

TEST_P(SettingsWindow, PrinterLinksAreAddedFromTheListAndTestPrinted)
{
    AddPrinter("Counter Slip", 0);
    Run([&](TfrmSettings &form) {
        form.PageControl->setCurrentIndex(0);
        auto *available = Child<QListWidget>(form, "lstPrntAvail");
        ASSERT_EQ(available->count(), 1);
        // Test print stays disabled until a link is shown.
        EXPECT_FALSE(form.btnTestPrint->isEnabled()) << "no link shown";
        available->item(0)->setSelected(true);
        form.btnAddLocalPrinter->Click();
        auto *local = Child<QListWidget>(form, "lstPrntLocal");
        ASSERT_EQ(local->count(), 1);
        EXPECT_EQ(local->item(0)->text(), S("Counter Slip"));
        EXPECT_EQ(available->count(), 0);
        EXPECT_FALSE(form.btnAddLocalPrinter->isEnabled());

        // The test slip goes through the link as it stands, saved or not.
        Child<QComboBox>(form, "cboPrntDevice")->setCurrentText(S("/dev/usb/lp0"));
        QStringList printed;
        // The stub throws for a device ending in '0', succeeds for one ending in '1' and returns
        // false otherwise. A false result brings the message that the type is "None".
        form.SetPrintTestSlip([&printed](const TOrvikPrintersItem &link) {
            printed.append(link.Device());
            if (link.Device().endsWith(u'0'))
                throw Exception(S("The device is not connected"));
            return link.Device().endsWith(u'1');
        });
        {
            TStrictPrompts prompts;
            // A thrown error is reported with the printer's name and the exception text.
            prompts.ExpectMessage(S("The test slip could not be printed on [Counter Slip]\rReason: The device is not connected"));
            form.btnTestPrint->Click();
        }
        Child<QComboBox>(form, "cboPrntDevice")->setCurrentText(S("/dev/usb/lp1"));
        form.btnTestPrint->Click();
        Child<QComboBox>(form, "cboPrntDevice")->setCurrentText(S("/dev/usb/lp2"));
        {
            TStrictPrompts prompts;
            prompts.ExpectExactMessage(mtInformation, S("[Counter Slip] prints nothing straight to its port: its type is \"None\""));
            form.btnTestPrint->Click();
        }
        EXPECT_EQ(printed, (QStringList{S("/dev/usb/lp0"), S("/dev/usb/lp1"), S("/dev/usb/lp2")}));

        // The keys of the lists do what the buttons do.
        QTest::keyClick(local, Qt::Key_Delete);
        EXPECT_EQ(local->count(), 0);
        // The list keys remove and add links as the buttons do.
        EXPECT_EQ(Links(1), 0);
        QTest::keyClick(available, Qt::Key_Return);
        EXPECT_EQ(local->count(), 1);
        TStrictPrompts prompts;
        prompts.ExpectExactMessage(mtConfirmation, S("Save Changes?"), mrNo);
        form.btnClose->Click();
    });
    // The close was answered No, yet one link remains, so adding a link is written without a save.
    // The typed devices never reach the table.
    EXPECT_EQ(Links(1), 1);
    EXPECT_EQ(Scalar(S("SELECT COUNT(*) FROM TillsLinkPrinters WHERE Device LIKE '/dev/%'")), 0) << "a test print writes nothing";
}
