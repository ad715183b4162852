/*
 * Computes top-left corners for a panel's children laid out in one row or one column, with fixed
 * spacing. The along-axis alignment places the whole run of children, while the cross-axis
 * alignment places each child on its own. ApplyDockPreset sets the layout and alignments that suit
 * a panel docked to an edge.
 */
#include "ControlsArrangement.h"

namespace {

enum TPlace { plLeading, plTrailing, plCentre };

TPlace PlaceOf(TAlignment alignment)
{
    // Any value other than left or right justify counts as centre; the same holds below for vaTop
    // and vaBottom.
    return alignment == taLeftJustify ? plLeading : alignment == taRightJustify ? plTrailing : plCentre;
}

TPlace PlaceOf(TVAlignment alignment)
{
    return alignment == vaTop ? plLeading : alignment == vaBottom ? plTrailing : plCentre;
}

// Where the run of n children, total long, starts along the layout's axis.
// The trailing start leaves a gap after every child, the last one included.
int RunStart(TPlace place, int extent, int total, int n, int spacing)
{
    switch (place) {
    case plLeading: return spacing;
    // Trailing example: a 300 panel, children 80 and 60 and spacing 10 give 300 - 140 - 20 = 140,
    // so the run ends at 290.
    case plTrailing: return extent - total - n * spacing;
    case plCentre: break;
    }
    // Centre example with the same figures: 150 - (140 + 10) / 2 = 75, leaving 75 on each side.
    return extent / 2 - (total + (n - 1) * spacing) / 2;
}

// Where one child stands across the layout's axis.
int CrossPosition(TPlace place, int extent, int size, int spacing)
{
    switch (place) {
    case plLeading: return spacing;
    // For a 48-high panel, a 30-high child and spacing 4: leading 4, trailing 14, centre 24 - 15 =
    // 9.
    case plTrailing: return extent - size - spacing;
    case plCentre: break;
    }
    return extent / 2 - size / 2;
}

}  // namespace

QList<QPoint> ArrangeControls(const TControlsArrangement &a, QSize panel, const QList<QSize> &children)
{
    QList<QPoint> corners;
    if (children.isEmpty())
        return corners;
    // Every layout other than loHorizontal is treated as a column.
    const bool row = a.Layout == loHorizontal;
    int total = 0;
    for (const QSize &child : children)
        total += row ? child.width() : child.height();
    const int n = static_cast<int>(children.size());
    const TPlace along = row ? PlaceOf(a.HorizAlignment) : PlaceOf(a.VertAlignment);
    const TPlace across = row ? PlaceOf(a.VertAlignment) : PlaceOf(a.HorizAlignment);
    const int alongSpacing = row ? a.HorizSpacing : a.VertSpacing;
    const int acrossSpacing = row ? a.VertSpacing : a.HorizSpacing;
    int pos = RunStart(along, row ? panel.width() : panel.height(), total, n, alongSpacing);
    for (const QSize &child : children) {
        const int cross = CrossPosition(across, row ? panel.height() : panel.width(), row ? child.height() : child.width(), acrossSpacing);
        corners.append(row ? QPoint(pos, cross) : QPoint(cross, pos));
        // Each child moves the position by its own length plus the spacing: 80 + 10 takes the
        // second child from 10 to 100.
        pos += (row ? child.width() : child.height()) + alongSpacing;
    }
    return corners;
}

void ApplyDockPreset(TControlsArrangement &a, TAlign align)
{
    // Top and bottom panels get a right-aligned row, vertically centred; left and right panels get
    // a centred column resting at the bottom. Any other alignment leaves the settings as they
    // were.
    if (align == alTop || align == alBottom) {
        a.Layout = loHorizontal;
        a.HorizAlignment = taRightJustify;
        a.VertAlignment = vaMiddle;
    } else if (align == alLeft || align == alRight) {
        a.Layout = loVertical;
        a.HorizAlignment = taCenter;
        a.VertAlignment = vaBottom;
    }
}
