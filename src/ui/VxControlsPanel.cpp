/*
 * A panel that places its free-floating children through an arrangement. Each visible, undocked
 * (alNone) child widget that is not a window is moved to the corner that ::ArrangeControls
 * computes from the panel size and the children's sizes. It rearranges on its own resize, on a
 * change of dock alignment, when a child is removed, and when a child is shown, hidden or resized;
 * that last case needs the filter installed on each widget child as it is added.
 */
#include "VxControlsPanel.h"

#include <QChildEvent>

TVxControlsPanel::TVxControlsPanel(QWidget *parent) : TVxPanel(parent) {}

void TVxControlsPanel::SetAlign(TAlign align)
{
    const bool changed = align != Align();
    TVxPanel::SetAlign(align);
    // The dock preset is applied only when the alignment really changes and the panel has a
    // parent.
    if (changed && parentWidget()) {
        ApplyDockPreset(m_arrangement, align);
        ArrangeControls();
    }
}

void TVxControlsPanel::ArrangeControls()
{
    QList<QWidget *> children;
    QList<QSize> sizes;
    for (QObject *object : this->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !child->isHidden() && AlignOf(child) == alNone) {
            children.append(child);
            sizes.append(child->size());
        }
    }
    const QList<QPoint> corners = ::ArrangeControls(m_arrangement, size(), sizes);
    // Children and sizes were collected in the same order, so corners.at(i) belongs to
    // children.at(i).
    for (qsizetype i = 0; i < children.size(); ++i)
        children.at(i)->move(corners.at(i));
}

void TVxControlsPanel::resizeEvent(QResizeEvent *event)
{
    TVxPanel::resizeEvent(event);
    ArrangeControls();
}

void TVxControlsPanel::childEvent(QChildEvent *event)
{
    TVxPanel::childEvent(event);
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    else if (event->removed())
        ArrangeControls();
}

bool TVxControlsPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched->parent() == this && (type == QEvent::ShowToParent || type == QEvent::HideToParent || type == QEvent::Resize))
        ArrangeControls();
    return TVxPanel::eventFilter(watched, event);
}
