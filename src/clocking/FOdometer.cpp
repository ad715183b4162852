/*
 * Builds the "Delivery Settings" touch form: the odometer reading, plus a float group with the
 * current float, the amount and the till shift it is paid from. The caller sets the reading and
 * float through the setters and SetEmpNum before showing the form. Each show copies those values
 * into the boxes and refills the till list. OK copies the boxes back into m_reading and m_float
 * and closes with mrOk. Enter in the reading box moves to the float amount while float entry is
 * enabled.
 */
#include "FOdometer.h"

#include "OdometerRules.h"
#include "base/clsEVxException.h"
#include "base/modMsgDlgs.h"
#include "ui/NumEditPro.h"
#include "ui/TchButton.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QStyledItemDelegate>

namespace {

// Used as the height of the number boxes, the combo and each combo item; the current-float panel
// is 8 pixels shorter.
constexpr int BoxHeight = 44;

TNumEditPro *WholeNumberBox(QWidget *parent, const char *name, int maximum)
{
    auto *box = new TNumEditPro(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Whole numbers only, with the maximum given in Currency units.
    box->SetDecimalPlaces(0);
    box->SetMaxValue(Currency::FromUnits(maximum));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMinimumHeight(BoxHeight);
    box->setFont(KitFont(QStringLiteral("Arial"), 14, true));
    // A keystroke beyond the maximum is refused with a beep.
    QObject::connect(box, &TNumEditPro::OnAboveMaxValue, box, [] { QApplication::beep(); });
    return box;
}

}  // namespace

TfrmOdometer::TfrmOdometer(QWidget *parent) : TfrmPosForm(parent)
{
    setWindowTitle(QStringLiteral("Delivery Settings"));
    m_centreOnInvMonitor = false;

    pnlOdometer = new QWidget(pnlMain);
    pnlOdometer->setObjectName(QStringLiteral("pnlOdometer"));
    pnlOdometer->setFont(KitFont(QStringLiteral("Arial"), 11, true));  // readable at arm's length
    auto *odometer = new QGridLayout(pnlOdometer);
    odometer->setContentsMargins(12, 10, 12, 6);
    odometer->addWidget(new QLabel(QStringLiteral("Odometer Reading"), pnlOdometer), 0, 0);
    // The reading is capped at MaxOdometerReading and the float at MaxFloatAmount.
    numReading = WholeNumberBox(pnlOdometer, "numReading", MaxOdometerReading);
    odometer->addWidget(numReading, 0, 1);
    AddContent(pnlOdometer);

    grpFloat = new QGroupBox(QStringLiteral("Float"), pnlMain);
    grpFloat->setObjectName(QStringLiteral("grpFloat"));
    grpFloat->setFont(KitFont(QStringLiteral("Arial"), 11, true));
    auto *floatGrid = new QGridLayout(grpFloat);
    floatGrid->setContentsMargins(12, 8, 12, 8);
    floatGrid->addWidget(new QLabel(QStringLiteral("Current Float"), grpFloat), 0, 0);
    pnlCurrentFloat = new TVxPanel(grpFloat);
    pnlCurrentFloat->setObjectName(QStringLiteral("pnlCurrentFloat"));
    pnlCurrentFloat->SetBevelOuter(bvLowered);
    pnlCurrentFloat->SetAlignment(taRightJustify);
    pnlCurrentFloat->SetVAlignment(vaMiddle);
    // The panel is display only; SetFloatEntryEnabled never enables it.
    pnlCurrentFloat->setEnabled(false);
    pnlCurrentFloat->setMinimumHeight(BoxHeight - 8);
    floatGrid->addWidget(pnlCurrentFloat, 0, 1);
    lblFloat = new QLabel(QStringLiteral("Amount"), grpFloat);
    lblFloat->setObjectName(QStringLiteral("lblFloat"));
    floatGrid->addWidget(lblFloat, 1, 0);
    numFloat = WholeNumberBox(grpFloat, "numFloat", MaxFloatAmount);
    floatGrid->addWidget(numFloat, 1, 1);
    lblTill = new QLabel(QStringLiteral("Paid from Till"), grpFloat);
    lblTill->setObjectName(QStringLiteral("lblTill"));
    floatGrid->addWidget(lblTill, 2, 0);
    cboTill = new QComboBox(grpFloat);
    cboTill->setObjectName(QStringLiteral("cboTill"));
    cboTill->setEditable(false);
    cboTill->setMinimumHeight(BoxHeight);
    cboTill->setItemDelegate(new QStyledItemDelegate(cboTill));  // honours the item heights
    floatGrid->addWidget(cboTill, 2, 1);
    floatGrid->setColumnStretch(1, 1);
    AddContent(grpFloat);

    // OK closes through btnOKClick, which stores the values before calling done(mrOk); Cancel
    // carries mrCancel and leaves m_reading and m_float untouched.
    btnOK = NewKitButton(pnlBottom, "btnOK", QStringLiteral("OK"), 0, kbDefault);
    btnCancel = NewKitButton(pnlBottom, "btnCancel", QStringLiteral("Cancel"), mrCancel, kbCancel);
    connect(btnOK, &TTchButton::OnClick, this, &TfrmOdometer::btnOKClick);
    // The filter catches Enter in the reading box; see eventFilter.
    numReading->installEventFilter(this);
    setFixedWidth(420);
}

void TfrmOdometer::SetFloatEntryEnabled(bool enabled)
{
    // The current-float panel is not in this list and stays disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{numFloat, lblFloat, lblTill, cboTill})
        w->setEnabled(enabled);
}

void TfrmOdometer::SetEmpNum(const QString &number)
{
    TfrmPosForm::SetEmpNum(number);
    try {
        // Shown in the locale's currency format; if this fails, the message appears but the
        // employee set by the base call stays set.
        pnlCurrentFloat->SetCaption(QLocale().toCurrencyString(CurrentFloat(Emp()).ToDouble()));
        lblFloat->setText(FloatCaption(Emp()));
    } catch (const std::exception &e) {
        ShowInformation(QStringLiteral("Could not determine the employee's current float.\rReason: ") + ExceptionMessage(e) + u'\r' +
                        QStringLiteral("Raised in TfrmOdometer.SetEmpNum"));
    }
}

int TfrmOdometer::Tillshift() const
{
    // Item 0 carries data 0, and an empty combo gives index -1, so both give 0.
    return cboTill->currentIndex() > 0 ? cboTill->currentData().toInt() : 0;
}

void TfrmOdometer::showEvent(QShowEvent *event)
{
    TfrmPosForm::showEvent(event);  // stays centred: not moved to the "INV MONITOR" monitor
    // Loaded on every show, so values set before each showing take effect.
    numReading->SetValue(Currency::FromDouble(m_reading));
    numFloat->SetValue(m_float);
    PopulateTillsCombo();
    numReading->setFocus();
    // The whole text is selected, so the first keypad digit replaces it.
    numReading->selectAll();
}

void TfrmOdometer::PopulateTillsCombo()
{
    cboTill->clear();
    // This item is added before the try, so the combo always offers it even when the till query
    // fails.
    cboTill->addItem(QStringLiteral("Not paid from till"), 0);
    try {
        const QList<TTillShiftChoice> choices = TillShiftChoices(AdoConnection());
        // Starts at 1, so the first entry of TillShiftChoices is not added; the combo's own item 0
        // stands in that place.
        for (qsizetype i = 1; i < choices.size(); ++i)
            cboTill->addItem(choices.at(i).Text, choices.at(i).ShiftNum);
    } catch (const std::exception &e) {
        ShowInformation(QStringLiteral("Could not populate the till list. Reason: ") + ExceptionMessage(e) + u'\r' +
                        QStringLiteral("Raised in TfrmOdometer.PopulateTillsCombo"));
    }
    // Heights are applied after the try, so they reach every item, including when only item 0 is
    // present.
    for (int i = 0; i < cboTill->count(); ++i)
        cboTill->setItemData(i, QSize(0, BoxHeight), Qt::SizeHintRole);
    cboTill->setCurrentIndex(0);
}

bool TfrmOdometer::eventFilter(QObject *watched, QEvent *event)
{
    // With the keypad alone: Enter after the reading moves on to the float.
    if (watched == numReading && event->type() == QEvent::KeyPress && numFloat->isEnabled()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Enter || key == Qt::Key_Return) {
            numFloat->setFocus();
            numFloat->selectAll();
            // The key is consumed, so the base form never sees this Enter.
            return true;
        }
    }
    return TfrmPosForm::eventFilter(watched, event);
}

void TfrmOdometer::btnOKClick()
{
    // The reading is kept as a double, while the float stays in Currency.
    m_reading = numReading->Value().ToDouble();
    m_float = numFloat->Value();
    done(mrOk);
}
