// The main window's client area: the waveform with its level bars, the selection scroll bars and
// zoom buttons under it, the command bars at the side and the two status bars at the bottom.

#include "app/main_form/action_enabling.h"
#include "app/main_form/main_form.h"
#include "app/main_form/status_display.h"
#include "audio_engine/display/amp_bar.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/ranges.h"
#include "platform/fw/stdctrls/timer.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/graphics/png/png_speed_button.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/model/nav_bar_model.h"

#include <array>

namespace {

// Creates a component with the form as constructor argument and names it. Only types derived from
// TControl get a parent, the form itself when Parent is null; a TTimer takes the other path at
// compile time, so its null Parent means nothing.
template<class T>
T *Make(TMainForm *Form, const QString &Name, TWinControl *Parent)
{
    T *made = new T(Form);
    made->SetName(Name);
    if constexpr (std::is_base_of_v<TControl, T>) {
        made->SetParent(Parent != nullptr ? Parent : Form);
    }
    return made;
}

struct TStatusPanelDesign
{
    Integer Width;
};

// The position in each array is the panel index that TStatusDisplay::SetPanel uses: 0 to 4 on
// qxStatusBar1, 0 to 3 on qxStatusBar2. Removing or reordering an entry means changing those calls
// too.
constexpr std::array<Integer, 5> UpperPanelWidths = {110, 110, 150, 150, 300};
constexpr std::array<Integer, 4> LowerPanelWidths = {110, 150, 150, 420};

} // namespace

// Builds parents before their children, since Make needs the parent at once. FormCreate relies on
// these controls existing; it later replaces the bounds set here with centred ones or the stored
// placement.
void TMainForm::BuildLayout()
{
    SetCaption(QStringLiteral("Quillon"));
    SetBounds(0, 0, 990, 450);
    Font()->SetName(QStringLiteral("Tahoma"));
    Font()->SetSize(8);

    TimerAfterShow = Make<TTimer>(this, QStringLiteral("TimerAfterShow"), nullptr);
    // Stays off until FormShow enables it. The handler switches it off again first, so it fires
    // once per showing, about 200 ms later.
    TimerAfterShow->SetEnabled(false);
    TimerAfterShow->SetInterval(200);
    TimerAfterShow->SetOnTimer(TNotifyEvent(this, &TMainForm::TimerAfterShowTimer));

    PanelEditor = Make<TPanel>(this, QStringLiteral("PanelEditor"), nullptr);
    PanelEditor->SetAlign(alClient);
    PanelEditor->SetBevelOuter(bvNone);
    PanelEditor->SetCaption(QString());

    auto *bottom = Make<TPanel>(this, QStringLiteral("PanelScroll"), PanelEditor);
    bottom->SetAlign(alBottom);
    bottom->SetHeight(36);
    bottom->SetBevelOuter(bvNone);
    bottom->SetCaption(QString());
    // The zoom buttons stand at the right end; the two scroll bars take the rest of the width.
    auto *zoom = Make<TPanel>(this, QStringLiteral("PanelZoom"), bottom);
    zoom->SetAlign(alRight);
    zoom->SetWidth(126);
    zoom->SetBevelOuter(bvNone);
    zoom->SetCaption(QString());
    auto *bars = Make<TPanel>(this, QStringLiteral("PanelScrollBars"), bottom);
    bars->SetAlign(alClient);
    bars->SetBevelOuter(bvNone);
    bars->SetCaption(QString());
    ScrollBarStart = Make<TScrollBar>(this, QStringLiteral("ScrollBarStart"), bars);
    ScrollBarEnd = Make<TScrollBar>(this, QStringLiteral("ScrollBarEnd"), bars);
    for (TScrollBar *bar : {ScrollBarStart, ScrollBarEnd}) {
        // Must equal ScrollRange in status_display.cpp, which maps the document's length onto 0 to
        // 65535. A page size of 0 lets the thumb reach the maximum itself, so the last position
        // stands for the document's end.
        bar->SetMax(65535);
        bar->SetPageSize(0);
        // Both bars share one handler because it reads both positions and sorts them, whichever
        // bar moved.
        bar->OnChange = [this](TObject *) { Status().SelectionFromScrollBars(); };
        bar->SetHeight(17);
        bar->SetAlign(alTop);
    }
    // Start is 17 high, so a top of 18 ranks End below it in the top alignment. Together they take
    // 34 of the panel's 36 pixels.
    ScrollBarEnd->SetTop(18);
    // The buttons start at 4, 34, 64 and 94; the last one ends at 119, inside the panel's width of
    // 126.
    Integer left = 4;
    // Each tuple carries the address of a form field, through which the loop stores the finished
    // button.
    for (auto [button, name, command, file] :
         {std::tuple{&ButtonZoomIn, u"ButtonZoomIn", TCommandId::ZoomIn, u"zoom_in.png"},
          std::tuple{&ButtonZoomOut, u"ButtonZoomOut", TCommandId::ZoomOut, u"zoom_out.png"},
          std::tuple{&ButtonZoomSelection,
                     u"ButtonZoomSelection",
                     TCommandId::ZoomToSelection,
                     u"zoom_selection.png"},
          std::tuple{&ButtonZoomFull, u"ButtonZoomFull", TCommandId::ZoomFull, u"zoom_full.png"}}) {
        auto *png = Make<TPngSpeedButton>(this, QString::fromUtf16(name), zoom);
        png->SetBounds(left, 4, 25, 28);
        png->SetFlat(true);
        // The single space stands only until FormCreate empties the captions of all four buttons.
        png->SetCaption(QStringLiteral(" "));
        png->SetAction(Action(command));
        // The 20 by 20 picture beside the executable; without it the action's image stands in.
        LoadPngGlyphBesideProgram(png, QString::fromUtf16(file));
        *button = png;
        left += 30;
    }

    // Both level bars align right, and FormCreate's PlaceLevelBars settles their order later:
    // LeftBar next to the waveform, RightBar beyond it.
    RightBar = Make<TAudioAmpBar2>(this, QStringLiteral("RightBar"), PanelEditor);
    RightBar->SetAlign(alRight);
    RightBar->SetWidth(7);
    LeftBar = Make<TAudioAmpBar2>(this, QStringLiteral("LeftBar"), PanelEditor);
    LeftBar->SetAlign(alRight);
    LeftBar->SetWidth(7);
    AudioEditor = Make<TAudioEditor2>(this, QStringLiteral("AudioEditor"), PanelEditor);
    // Takes whatever the bottom panel and the two level bars leave of PanelEditor.
    AudioEditor->SetAlign(alClient);
    AudioEditor->Engine().SetKeepMemoryWarm(true);
}

void TMainForm::BuildStatusBars()
{
    qxStatusBar2 = Make<TqxStatusBar>(this, QStringLiteral("qxStatusBar2"), nullptr);
    qxStatusBar1 = Make<TqxStatusBar>(this, QStringLiteral("qxStatusBar1"), nullptr);
    // Panels are appended in array order, which is what makes a width's index its panel's index.
    auto build = [](TqxStatusBar *Bar, std::span<const Integer> Widths) {
        Bar->SetAlign(alBottom);
        Bar->SetPaintStyle(stpsOffice11);
        Bar->SetHeight(22);
        for (Integer width : Widths) {
            Bar->AddPanel()->SetWidth(width);
        }
    };
    build(qxStatusBar2, LowerPanelWidths);
    build(qxStatusBar1, UpperPanelWidths);
}
