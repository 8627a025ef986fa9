// Painting of the date navigator: the title with its arrows, the weekday initials, the six weeks
// of day cells and, in the drop-down, the Today and Clear buttons.

#include "platform/fw/date_formats.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/text.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/dates/smart_date.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/common/graphics/drawing.h"

namespace {

// Today's cell is framed in dark red.
constexpr TColor TodayFrameColor = TColor(128);

// The rectangle comes by value, so the three pixels taken off its right side as a gap after the
// right-aligned text stay local to this call. OPAQUE paints the background behind the characters
// only, so the rest of the cell must already have been filled. DT_NOPREFIX keeps an ampersand in a
// day name an ordinary character.
void DrawCellText(
    TCanvas *canvas, TRect rect, const QString &text, TColor textColor, TColor background)
{
    HDC dc = canvas->Handle();
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRGB(background));
    SetTextColor(dc, ColorToRGB(textColor));
    rect.Right -= 3;
    DrawText(dc, text, -1, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

// Static helpers that hold no state of their own. As a friend of the navigator the class reads its
// private metrics, while the places of the title, body and buttons come from the navigator's own
// rectangle methods, which keeps the drawing in step with them. Paint calls PaintMonth first and
// then PaintButton for each button shown.
class TqxBarDateNavigatorPainting
{
public:
    static void
    PaintArrow(TqxBarDateNavigator *navigator, TCanvas *canvas, const TRect &title, bool previous)
    {
        // The height is made odd so that the tip can sit on an exact middle row. A title height of
        // 17 gives 8, raised to 9: the upright side covers rows top to top + 8 and the tip lies at
        // top + 4, four pixels to the side.
        Integer size = navigator->FTitleHeight / 2;
        if (size % 2 == 0) {
            ++size;
        }
        const Integer top = title.Top + (title.Bottom - title.Top - size) / 2;
        const Integer inset = navigator->FSideMargin - 1;
        std::vector<TPoint> points;
        if (previous) {
            const Integer x = title.Left + inset;
            points
                = {TPoint{x, top}, TPoint{x, top + size - 1}, TPoint{x - size / 2, top + size / 2}};
        } else {
            // The mirror of the other arrow: Right is exclusive, so Right - 1 is the last pixel
            // column and the inset is counted inwards from there.
            const Integer x = title.Right - 1 - inset;
            points
                = {TPoint{x, top}, TPoint{x, top + size - 1}, TPoint{x + size / 2, top + size / 2}};
        }
        canvas->Brush()->SetColor(clBtnText);
        canvas->Pen()->SetColor(clBtnText);
        canvas->Polygon(points);
    }

    static TqxBarManager *ManagerOf(TqxBarDateNavigator *navigator)
    {
        // Without a combo item there is no manager either, and PickedColor then takes a system
        // colour.
        TqxBarDateCombo *combo = navigator->ComboItem();
        return combo != nullptr ? combo->GetBarManager() : nullptr;
    }

    /// The month title's fill: the look's header colour.
    static TColor HeaderColor(TqxBarDateNavigator *navigator)
    {
        // ActivePainter may return null; dynamic_cast passes null through, so that case also ends
        // at the button face.
        return dynamic_cast<TqxBarOffice11Painter *>(navigator->ActivePainter()) != nullptr
                   ? TqxBarOffice11Painter::GetDateNavigatorHeaderColor()
                   : clBtnFace;
    }

    /// Picked days: the flat look marks them as the flat bars mark a hot button.
    static TColor PickedColor(TqxBarDateNavigator *navigator)
    {
        TqxBarManager *manager = ManagerOf(navigator);
        // IsFlatLook asks the virtual GetFrameStyle, which the navigator overrides, while HasFrame
        // reads the FFrameStyle field, so the two tests need not agree. A flat look without a
        // manager goes on to the HasFrame choice below.
        if (navigator->IsFlatLook() && manager != nullptr) {
            return manager->GetFlatToolbarsSelColor();
        }
        return navigator->HasFrame() ? clBtnFace : clHighlight;
    }

    static void PaintMonth(TqxBarDateNavigator *navigator, TCanvas *canvas)
    {
        const TRect body = navigator->MonthBodyRect();
        // A working copy that shrinks as lines and edges are drawn. Each later step uses what is
        // left, so the order of the blocks below matters: the arrows are placed in the remaining
        // inner rectangle.
        TRect title = navigator->TitleRect();
        const TColor header = HeaderColor(navigator);
        canvas->Brush()->SetColor(header);
        canvas->FillRect(title);
        if (!navigator->HasFrame()) {
            // Without a frame of its own the title is closed by a line below and on the right
            // (one panel is the last column too).
            canvas->Pen()->SetColor(clBtnText);
            canvas->MoveTo(title.Left, title.Bottom);
            canvas->LineTo(title.Right, title.Bottom);
            canvas->MoveTo(title.Right - 1, title.Top);
            // LineTo leaves out its end point, so Bottom + 1 is needed to reach the row of the
            // line below and close the corner.
            canvas->LineTo(title.Right - 1, title.Bottom + 1);
            title.Right -= 1;
        }
        if (navigator->IsFlatLook()) {
            canvas->Brush()->SetColor(clBtnShadow);
            canvas->FillRect(TRect{title.Left, title.Bottom - 1, title.Right, title.Bottom});
            // The shadow row just drawn is taken off the title, so that the arrows are centred in
            // the area above it.
            title.Bottom -= 1;
        } else {
            TRect edge = title;
            DrawEdge(canvas->Handle(), &edge, BDR_RAISEDINNER, BF_RECT);
            title = TRect{title.Left + 1, title.Top + 1, title.Right - 1, title.Bottom - 1};
        }
        PaintArrow(navigator, canvas, title, true);
        PaintArrow(navigator, canvas, title, false);
        TRect textRect = navigator->MonthTitleRect();
        HDC dc = canvas->Handle();
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, ColorToRGB(header));
        SetTextColor(dc, ColorToRGB(clBtnText));
        DrawText(dc,
                 MonthTitleText(navigator->FViewDate),
                 -1,
                 &textRect,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

        // The weekday initials, from the first day of the week.
        const Integer left = body.Left + navigator->FSideMargin;
        const Integer rowTop = body.Top;
        // The last two rows of the weekday band are kept from the text: the first holds the
        // separator line and the second stays blank. With a band of 18 the text gets rows 0 to 15
        // and the line is on row 16.
        const Integer rowHeight = navigator->FWeekdayRowHeight - 2;
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(left, rowTop + rowHeight);
        canvas->LineTo(left + 7 * navigator->FCellWidth, rowTop + rowHeight);
        const TFormatSettings &settings = FormatSettings();
        for (Integer column = 0; column < 7; ++column) {
            // Day names are indexed from Sunday as 0, so the sum has to wrap. With a first weekday
            // of 1, column 0 shows day 1 and column 6 shows (1 + 6) % 7 = 0, Sunday.
            const Integer weekday = (CalendarFirstWeekDay + column) % 7;
            const TRect cell{left + column * navigator->FCellWidth,
                             rowTop,
                             left + (column + 1) * navigator->FCellWidth,
                             rowTop + rowHeight};
            // Some scripts tell the days apart by the last character of their names.
            const QString &name = settings.ShortDayNames[weekday];
            const QString initial = PrefersLastCharOfDayName(canvas->Font()->Charset(), name)
                                        ? name.right(1)
                                        : name.left(1);
            DrawCellText(canvas, cell, initial, navigator->Font()->Color(), navigator->Color());
        }

        // The day cells.
        const TDateTime today = TodayDate();
        const TDateTime first = navigator->GetFirstShownDate();
        const TDateTime monthEnd = navigator->GetViewMonthEnd();
        const Integer cellsTop = body.Top + navigator->FWeekdayRowHeight;
        for (Integer row = 0; row < 6; ++row) {
            for (Integer column = 0; column < 7; ++column) {
                // Dates count whole days, so the cell's place is simply added. The last cell is
                // first + 7 * 5 + 6 = first + 41, the same day that GetLastShownDate returns.
                const TDateTime date = first + 7 * row + column;
                TRect cell{left + column * navigator->FCellWidth,
                           cellsTop + row * navigator->FCellHeight,
                           left + (column + 1) * navigator->FCellWidth,
                           cellsTop + (row + 1) * navigator->FCellHeight};
                // The frame is drawn before the fill, and the cell then shrinks by one pixel on
                // each side; otherwise the FillRect below would paint over it.
                if (date == today) {
                    canvas->Brush()->SetColor(TodayFrameColor);
                    canvas->FrameRect(cell);
                    cell = TRect{cell.Left + 1, cell.Top + 1, cell.Right - 1, cell.Bottom - 1};
                }
                // NoDate as the start of the pick means that nothing is picked, so it is tested
                // before the range, whose two ends are both included.
                const bool picked = navigator->GetPickFirst() != NoDate
                                    && navigator->GetPickFirst() <= date
                                    && date <= navigator->GetPickLast();
                const TColor background = picked ? PickedColor(navigator) : navigator->Color();
                // Grey stays for days outside the shown month that are not picked; a picked day
                // gets a readable colour in whichever month it lies.
                TColor textColor = clGrayText;
                // A framed pick lies on the button face, where highlight text would be unreadable.
                if (picked && !navigator->IsFlatLook() && !navigator->HasFrame()) {
                    textColor = clHighlightText;
                } else if (picked || (date >= navigator->FViewDate && date <= monthEnd)) {
                    textColor = clWindowText;
                }
                canvas->Brush()->SetColor(background);
                canvas->FillRect(cell);
                DrawCellText(canvas,
                             cell,
                             QString::number(DatePartOf(2, nullptr, date)),
                             textColor,
                             background);
            }
        }
    }

    static void PaintButton(TqxBarDateNavigator *navigator,
                            TCanvas *canvas,
                            const TRect &rect,
                            const QString &caption,
                            bool pressed)
    {
        // The drop-down of a date combo takes its buttons from the bar look.
        if (TqxBarPainter *painter = navigator->ActivePainter()) {
            painter->DrawDateNavigatorButton(
                navigator->ComboItem(), canvas->Handle(), pressed, caption, rect);
            // The painter draws the whole button, caption included, so the system-style drawing
            // below serves only a navigator without a painter.
            return;
        }
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(rect);
        TRect edge = rect;
        DrawEdge(canvas->Handle(), &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        TRect textRect = rect;
        if (pressed) {
            // All four sides move by one, so the rectangle keeps its size and the centred caption
            // shifts right and down with the pressed edge.
            textRect = TRect{rect.Left + 1, rect.Top + 1, rect.Right + 1, rect.Bottom + 1};
        }
        HDC dc = canvas->Handle();
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ColorToRGB(clBtnText));
        DrawText(dc, caption, -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

void TqxBarDateNavigator::Paint()
{
    TCanvas *canvas = Canvas();
    // The font has to be set before PaintMonth, which draws its texts with it and reads its
    // charset to choose the first or last character of a day name.
    canvas->SetFont(Font());
    canvas->Brush()->SetColor(Color());
    // The whole client area is filled first, because PaintMonth fills only the title and the day
    // cells; the margins and the weekday row rely on this fill.
    canvas->FillRect(ClientRect());
    TqxBarDateNavigatorPainting::PaintMonth(this, canvas);
    if (FDropDownMode && HasButtons()) {
        // The separator lies on the row directly above the button area, shortened by the side
        // margin at both ends.
        const Integer y = ClientHeight() - FButtonAreaHeight - 1;
        canvas->Pen()->SetColor(clBtnShadow);
        canvas->MoveTo(FSideMargin, y);
        canvas->LineTo(ClientWidth() - FSideMargin, y);
        if (FShowToday) {
            TqxBarDateNavigatorPainting::PaintButton(
                this, canvas, TodayButtonRect(), GetTodayCaption(), FTodayTracking && FTodayDown);
        }
        if (FShowClear) {
            TqxBarDateNavigatorPainting::PaintButton(
                this, canvas, ClearButtonRect(), GetClearCaption(), FClearTracking && FClearDown);
        }
    }
}
