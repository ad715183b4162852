/*
 * A self-painted push button for the touch screen: a left press marks it down, and a release
 * inside the button clicks it. Keys pressed anywhere in its window reach it through an event
 * filter, which is installed on that window each time the button is shown or moved to a new
 * parent. Press, mouseReleaseEvent and Click share the down, pressed, wasDown and inClick flags,
 * and a release only counts when a press came first. Click sets a dialog's result before it emits
 * OnClick, and afterwards closes a modal dialog whose result is still non-zero. A failed paint is
 * caught and reported once, through a message posted from a zero-length timer.
 */
#include "TchButton.h"

#include "FormSettings.h"
#include "base/modMsgDlgs.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <qdrawutil.h>

namespace {

// Maps the caption alignment to a Qt horizontal flag. taCenter, and any value outside the three
// cases, falls through to horizontal centring.
Qt::Alignment HorizontalFlag(TAlignment alignment)
{
    switch (alignment) {
    case taLeftJustify: return Qt::AlignLeft;
    case taRightJustify: return Qt::AlignRight;
    case taCenter: break;
    }
    return Qt::AlignHCenter;
}

}  // namespace

TTchButton::TTchButton(QWidget *parent) : TTchButton(QString(), parent) {}

// The button starts in the face colour. NoFocus means keys reach it only through the window filter
// that WatchWindowKeys installs. The 75 by 25 size is just the starting geometry.
TTchButton::TTchButton(const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption), m_color(ButtonFaceColour())
{
    setFocusPolicy(Qt::NoFocus);
    resize(75, 25);
}

QColor TTchButton::UpColor() const
{
    // With ParentColor set, the colour follows the parent's background role each time it is read,
    // so it tracks the parent's palette. Without a parent, the stored colour is used.
    if (m_parentColor && parentWidget())
        return parentWidget()->palette().color(parentWidget()->backgroundRole());
    return m_color;
}

QColor TTchButton::Color() const
{
    // Being down swaps the two colours. Color returns the font colour and FontColor returns the up
    // colour, so a button drawn black on grey paints grey on black while pressed.
    return m_down ? m_fontColor : UpColor();
}

void TTchButton::SetColor(const QColor &colour)
{
    m_color = colour;
    // Setting an explicit colour stops the button following the parent, or UpColor would keep
    // ignoring the new colour.
    m_parentColor = false;
    update();
}

QColor TTchButton::FontColor() const
{
    return m_down ? UpColor() : m_fontColor;
}

void TTchButton::SetParentFont(bool parentFont)
{
    if (parentFont)
        setFont(QFont());
    else
        setFont(font());
}

TAlign TTchButton::Align() const
{
    return AlignOf(this);
}

void TTchButton::SetAlign(TAlign align)
{
    SetAlignOf(this, align);
}

void TTchButton::SetDefault(bool value)
{
    m_default = value;
    // Default and Cancel exclude each other, so Enter and Escape never click the same button.
    if (value)
        m_cancel = false;
    update();
}

void TTchButton::SetCancel(bool value)
{
    m_cancel = value;
    if (value)
        m_default = false;
}

QChar TTchButton::Accelerator() const
{
    // Finds the first '&' that is followed by something other than '&'. In "Save && &Quit" the
    // doubled pair is skipped and Q is returned. A trailing '&' is never taken, because the loop
    // stops one character short of the end.
    for (qsizetype i = 0; i + 1 < m_caption.size(); ++i) {
        if (m_caption.at(i) != u'&')
            continue;
        if (m_caption.at(i + 1) != u'&')
            return m_caption.at(i + 1);
        ++i;  // "&&" is an ampersand shown as such
    }
    return {};
}

void TTchButton::SetDown(bool down)
{
    // Returning early avoids a repaint when the state does not change.
    if (m_down == down)
        return;
    m_down = down;
    update();
}

void TTchButton::Press()
{
    if (m_toggle) {
        // A toggle flips on the press and remembers its previous state, so a release outside the
        // button can restore it.
        m_wasDown = m_down;
        SetDown(!m_down);
    } else {
        SetDown(true);
    }
    // Marks the press as this button's own, so that only the release that follows it can click.
    m_pressed = true;
}

void TTchButton::Click()
{
    // A click that re-enters from an OnClick handler is dropped, unless DoubleClick is set.
    if (m_inClick && !m_doubleClick)
        return;
    // The guard holds a QPointer, so the flag is not written after a handler deletes the button.
    // Only the outermost Click clears m_inClick, so a nested click cannot reopen the gate for the
    // outer one.
    QPointer<TTchButton> self(this);
    const bool outer = !m_inClick;
    m_inClick = true;
    struct TGuard {
        QPointer<TTchButton> &button;
        bool outer;
        ~TGuard()
        {
            if (button && outer)
                button->m_inClick = false;
        }
    } guard{self, outer};

    // The dialog is held by a QPointer because a handler may close or delete it. The result is set
    // first so a handler can read or overwrite it; a zero result leaves the dialog open.
    QPointer<QDialog> form = qobject_cast<QDialog *>(window());
    if (form)
        form->setResult(m_modalResult);
    emit OnClick();
    // Checking isModal and isVisible skips done for a modeless dialog, or for one a handler has
    // already closed.
    if (form && form->isModal() && form->isVisible() && form->result() != 0)
        form->done(form->result());
}

void TTchButton::mousePressEvent(QMouseEvent *event)
{
    // Presses of other mouse buttons are passed on to QWidget rather than swallowed.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    Press();
}

// A second tap arriving as a double click is one more single press.
void TTchButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void TTchButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no left press on this button before it, such as a drag that started on
    // another widget, goes to the base class.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    // A release outside cancels the press: a plain button pops up without clicking, and a toggle
    // returns to the state saved in Press. A toggle released inside keeps its new state.
    const bool inside = rect().contains(event->position().toPoint());
    if (!m_toggle)
        SetDown(false);
    else if (!inside)
        SetDown(m_wasDown);
    // An OnMouseUp handler may delete the button, so self is checked before Click touches any
    // member.
    QPointer<TTchButton> self(this);
    emit OnMouseUp(event->button(), event->modifiers(), event->position().toPoint());
    if (self && inside)
        Click();
}

bool TTchButton::event(QEvent *event)
{
    // Show and ParentChange are the points at which the top-level window can change, so the filter
    // follows the button then.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        WatchWindowKeys();
    return QWidget::event(event);
}

// The window's keys reach the button through a filter on the window, since the button
// itself never has the focus.
void TTchButton::WatchWindowKeys()
{
    QWidget *keyWindow = window();
    // No new filter is needed when the button is its own window or its window is already watched.
    // The old window's filter is removed first, so keys of a window the button has left are
    // ignored.
    if (keyWindow == this || keyWindow == m_keyWindow)
        return;
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
    m_keyWindow = keyWindow;
    m_keyWindow->installEventFilter(this);
}

bool TTchButton::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the watched window are examined. Returning true for a handled key stops
    // the window from seeing it.
    if (watched == m_keyWindow && event->type() == QEvent::KeyPress && HandleWindowKey(*static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool TTchButton::HandleWindowKey(const QKeyEvent &key)
{
    // A hidden or disabled button lets every key pass through to the window.
    if (!isEnabled() || !isVisible())
        return false;
    // Only Shift, Control, Alt and Meta count. The keypad bit is masked off, so the keypad Enter
    // still counts as a plain Enter.
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool plain = modifiers == Qt::NoModifier;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    bool hit = (enter && m_default && plain) || (key.key() == Qt::Key_Escape && m_cancel && plain);
    // The accelerator is upper-cased because Qt key codes for letters are the upper-case Unicode
    // values, so "&q" answers the Q key with or without Shift or Alt. Combinations with Control or
    // Meta are left alone.
    const QChar accelerator = Accelerator().toUpper();
    if (!hit && !accelerator.isNull() && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        hit = key.key() == accelerator.unicode();
    if (hit)
        Click();
    return hit;
}

void TTchButton::paintEvent(QPaintEvent *)
{
    // A successful paint rearms the failure report, so a later failure is shown again.
    try {
        Paint();
        m_paintFailureShown = false;
    } catch (const std::exception &e) {
        ReportPaintFailure(QString::fromUtf8(e.what()));
    }
}

void TTchButton::Paint()
{
    QPainter painter(this);
    const QRect area = rect();
    // Draws a Windows-style panel, sunken while down. The two-pixel inset keeps the fill inside
    // that frame.
    qDrawWinPanel(&painter, area, palette(), m_down);
    const QRect inner = area.adjusted(2, 2, -2, -2);
    const QColor background = isEnabled() ? Color() : palette().color(QPalette::Disabled, QPalette::Button);
    // Semi-transparent fills only every second row, so the parent shows between the lines.
    // Transparent paints no fill unless the button is down, so the pressed state stays visible.
    if (m_semiTransparent) {
        painter.setPen(background);
        for (int y = inner.top(); y <= inner.bottom(); y += 2)
            painter.drawLine(inner.left(), y, inner.right(), y);
    } else if (!m_transparent || m_down) {
        painter.fillRect(inner, background);
    }
    // TextShowMnemonic hides the '&' and underlines the letter that Accelerator returns.
    const int flags = static_cast<int>(HorizontalFlag(m_alignment)) | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    if (isEnabled()) {
        painter.setPen(FontColor());
        painter.drawText(inner, flags, m_caption);
    } else {
        // Engraved: a highlight one pixel down and right under the shadow.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(inner.translated(1, 1), flags, m_caption);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawText(inner, flags, m_caption);
    }
    // The default button gets a one-pixel black outline. Adjusting by -1 keeps the right and
    // bottom edges inside the widget: columns 0 to 74 on a 75-pixel width.
    if (m_default) {
        painter.setPen(Qt::black);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
}

// Shown once until the button paints again, and after the paint, so that the message
// box covering the button does not start the failure over.
void TTchButton::ReportPaintFailure(const QString &reason)
{
    if (m_paintFailureShown)
        return;
    m_paintFailureShown = true;
    const QString text = QStringLiteral("Error painting button. Reason: ") + reason + QStringLiteral("\rRaised in TTchButton.Paint");
    QTimer::singleShot(0, this, [text] { ShowInformation(text); });
}
