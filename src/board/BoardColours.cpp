/*
 * Picks a grid row's background and font colours from the view, whether the row is selected, and
 * how its due time stands against the clock. Times are compared in whole minutes through MinuteOf.
 */
#include "BoardColours.h"

#include <cmath>

namespace BoardColours {

qint64 MinuteOf(TDateTime moment)
{
    // Rounded to the millisecond first, as the date-time is when it is formatted.
    const qint64 ms = std::llround(moment * DateTimes::MsPerDay);
    constexpr qint64 MsPerMinute = 60'000;
    // The division floors negative values too, so a moment just before zero falls in minute -1: -1
    // ms gives -((1 + 59999) / 60000) = -1.
    return ms >= 0 ? ms / MsPerMinute : -((-ms + MsPerMinute - 1) / MsPerMinute);
}

TCellColours RowColours(TBoardView view, bool selected, TDateTime timeDue, TDateTime now)
{
    // Already Assigned rows ignore the due time: white text on black when selected, the grid's
    // defaults otherwise.
    if (view == TBoardView::AlreadyAssigned)
        return selected ? TCellColours{clBlack, clWhite} : TCellColours{};
    const qint64 nowMinute = MinuteOf(now), dueMinute = MinuteOf(timeDue);
    if (nowMinute == dueMinute)
        return selected ? TCellColours{clBlack, clYellow} : TCellColours{clYellow, clBlack};
    // Past due is silver with black text, swapped to silver text on black when selected. Rows due
    // in a later minute keep the defaults, or the platform's highlight when selected.
    if (nowMinute > dueMinute)
        return selected ? TCellColours{clBlack, clSilver} : TCellColours{clSilver, clBlack};
    return selected ? TCellColours{clHighlight, clHighlightText} : TCellColours{};
}

}  // namespace BoardColours
