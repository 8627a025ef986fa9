#include "audio_engine/display/audio_editor_control.h"

#include "audio_engine/display/ruler_ticks.h"
#include "platform/win/gdi/gdi.h"

#include <algorithm>
#include <cmath>

namespace {

Integer BorderWidth(Integer style)
{
    switch (style) {
    case 1:
    case 2:
    case 3:
        return 2;
    case 4:
        return 1;
    default:
        return 0;
    }
}

} // namespace

/// Engine events: repaint, then pass them to the program.
class TAudioEditor2::TRelay : public IAudioEditor2Events
{
public:
    explicit TRelay(TAudioEditor2 &owner)
        : FOwner(owner)
    {}
    void OnMeter(Integer levelLeft, Integer levelRight) override
    {
        if (FOwner.FHostEvents) {
            FOwner.FHostEvents->OnMeter(levelLeft, levelRight);
        }
    }
    void OnBlockOperation(Smallint percent) override
    {
        if (FOwner.FHostEvents) {
            FOwner.FHostEvents->OnBlockOperation(percent);
        }
    }
    void OnEndOperation() override
    {
        FOwner.Changed();
        if (FOwner.FHostEvents) {
            FOwner.FHostEvents->OnEndOperation();
        }
    }
    void OnChangePosition() override
    {
        FOwner.Changed();
        if (FOwner.FHostEvents) {
            FOwner.FHostEvents->OnChangePosition();
        }
    }
    void OnChangePlayPosition() override
    {
        FOwner.Changed();
        if (FOwner.FHostEvents) {
            FOwner.FHostEvents->OnChangePlayPosition();
        }
    }

private:
    TAudioEditor2 &FOwner;
};

TAudioEditor2::TAudioEditor2(TComponent *AOwner)
    : TCustomControl(AOwner)
    , FRelay(std::make_unique<TRelay>(*this))
    , FBuffer(new TBitmap(1, 1, pf32bit))
{
    FControlStyle.Include(csOpaque);
    SetTabStop(true);
    SetBounds(0, 0, 400, 200);
    const auto changed = [this] { Changed(); };
    FMarkers = std::make_unique<TViewMarkers>(FEngine.GetMarkers(), changed);
    FChannel = std::make_unique<TViewChannel>(FEngine.GetChannel(), changed);
    FScaleX = std::make_unique<TViewScale>(FEngine.GetScaleX(), changed);
    FScaleY = std::make_unique<TViewScale>(FEngine.GetScaleY(), changed);
    FColors = std::make_unique<TViewColors>(FEngine.GetColors(), changed);
    // Until the program sets them, the start-up look.
    IAudioEditor2Colors &colors = FEngine.GetColors();
    void (IAudioEditor2Colors::*setters[17])(TColor) = {&IAudioEditor2Colors::SetColor01,
                                                        &IAudioEditor2Colors::SetColor02,
                                                        &IAudioEditor2Colors::SetColor03,
                                                        &IAudioEditor2Colors::SetColor04,
                                                        &IAudioEditor2Colors::SetColor05,
                                                        &IAudioEditor2Colors::SetColor06,
                                                        &IAudioEditor2Colors::SetColor07,
                                                        &IAudioEditor2Colors::SetColor08,
                                                        &IAudioEditor2Colors::SetColor09,
                                                        &IAudioEditor2Colors::SetColor10,
                                                        &IAudioEditor2Colors::SetColor11,
                                                        &IAudioEditor2Colors::SetColor12,
                                                        &IAudioEditor2Colors::SetColor13,
                                                        &IAudioEditor2Colors::SetColor14,
                                                        &IAudioEditor2Colors::SetColor15,
                                                        &IAudioEditor2Colors::SetColor16,
                                                        &IAudioEditor2Colors::SetColor17};
    for (std::size_t i = 0; i < 17; ++i) {
        (colors.*setters[i])(display_color::Defaults[i]);
    }
    FEngine.SetEvents(FRelay.get());
}

TAudioEditor2::~TAudioEditor2()
{
    FEngine.SetEvents(nullptr);
}

// ---- the document's calls: the engine does the work, the control repaints ------------------

void TAudioEditor2::Open(const QString &fileName, Integer flags)
{
    FSummary.Clear();
    FEngine.Open(fileName, flags);
    Changed();
}

void TAudioEditor2::NewDocument(Integer sampleRate, Integer channels)
{
    FSummary.Clear();
    FEngine.NewDocument(sampleRate, channels);
    Changed();
}

void TAudioEditor2::SaveAs(const QString &fileName, WordBool selectionOnly, Integer formatCode)
{
    FEngine.SaveAs(fileName, selectionOnly, formatCode);
}

void TAudioEditor2::Close()
{
    FSummary.Clear();
    FEngine.Close();
    Changed();
}

void TAudioEditor2::Play(Integer mode)
{
    FEngine.Play(mode);
    Changed();
}

void TAudioEditor2::Stop()
{
    FEngine.Stop();
    Changed();
}

void TAudioEditor2::Pause()
{
    FEngine.Pause();
    Changed();
}

void TAudioEditor2::Resume()
{
    FEngine.Resume();
    Changed();
}

void TAudioEditor2::InsertSamples(const TSampleArray &samples)
{
    FEngine.InsertSamples(samples);
    Changed();
}

void TAudioEditor2::ZoomToSelection()
{
    FEngine.ZoomToSelection();
}

void TAudioEditor2::ZoomOut()
{
    FEngine.ZoomOut();
}

void TAudioEditor2::ZoomFull()
{
    FEngine.ZoomFull();
}

void TAudioEditor2::SetView(Integer first, Integer last)
{
    FEngine.SetView(first, last);
}

void TAudioEditor2::Refresh()
{
    Changed();
}

void TAudioEditor2::SetVerticalZoom(Integer level)
{
    FEngine.SetVerticalZoom(level);
    Changed();
}

void TAudioEditor2::Undo()
{
    FEngine.Undo();
    Changed();
}

void TAudioEditor2::Redo()
{
    FEngine.Redo();
    Changed();
}

void TAudioEditor2::Cut()
{
    FEngine.Cut();
    Changed();
}

void TAudioEditor2::Paste()
{
    FEngine.Paste();
    Changed();
}

void TAudioEditor2::DeleteSelection()
{
    FEngine.DeleteSelection();
    Changed();
}

void TAudioEditor2::InsertFile(const QString &fileName)
{
    FEngine.InsertFile(fileName);
    Changed();
}

void TAudioEditor2::PasteMix(Single selectionPercent, Single clipboardPercent)
{
    FEngine.PasteMix(selectionPercent, clipboardPercent);
    Changed();
}

void TAudioEditor2::MixFile(Single selectionPercent, const QString &fileName, Single filePercent)
{
    FEngine.MixFile(selectionPercent, fileName, filePercent);
    Changed();
}

void TAudioEditor2::ConvertFormat(Integer sampleRate, Integer channels)
{
    FEngine.ConvertFormat(sampleRate, channels);
    Changed();
}

void TAudioEditor2::EndEditGroup()
{
    FEngine.EndEditGroup();
    Changed();
}

void TAudioEditor2::SetTypeBorder(Integer value)
{
    FEngine.SetTypeBorder(value);
    Changed();
}

void TAudioEditor2::SetTypeView(Integer value)
{
    FEngine.SetTypeView(value);
    Changed();
}

// ---- geometry -------------------------------------------------------------------------------

void TAudioEditor2::ApplyFont(const TAudioFont &font)
{
    TFont *f = FBuffer->Canvas()->Font();
    f->SetName(font.Name);
    f->SetSize(font.Size > 0 ? font.Size : 7);
    f->SetColor(font.Color);
    TFontStyles styles;
    if (font.Bold) {
        styles.Include(fsBold);
    }
    if (font.Italic) {
        styles.Include(fsItalic);
    }
    f->SetStyle(styles);
}

TAudioEditor2::TLayout TAudioEditor2::Layout()
{
    TLayout l;
    const Integer border = BorderWidth(FEngine.GetTypeBorder());
    l.Inner = ClientRect();
    l.Inner.Left += border;
    l.Inner.Top += border;
    l.Inner.Right = std::max(l.Inner.Left, l.Inner.Right - border);
    l.Inner.Bottom = std::max(l.Inner.Top, l.Inner.Bottom - border);
    l.Wave = l.Inner;
    if (FScaleX->GetVisible() != 0) {
        ApplyFont(FScaleX->Settings().Font());
        const Integer h = FBuffer->Canvas()->TextHeight(QStringLiteral("0:00.0000")) + 6;
        l.HRuler = TRect{
            l.Inner.Left, l.Inner.Top, l.Inner.Right, std::min(l.Inner.Top + h, l.Inner.Bottom)};
        l.Wave.Top = l.HRuler.Bottom;
    }
    if (FScaleY->GetVisible() != 0) {
        ApplyFont(FScaleY->Settings().Font());
        const Integer w = FBuffer->Canvas()->TextWidth(QStringLiteral("-32768")) + 8;
        l.VRuler = TRect{
            l.Inner.Left, l.Wave.Top, std::min(l.Inner.Left + w, l.Inner.Right), l.Inner.Bottom};
        l.Wave.Left = l.VRuler.Right;
        if (!l.HRuler.IsEmpty()) {
            l.HRuler.Left = l.Wave.Left;
        }
    }
    return l;
}

TRect TAudioEditor2::WaveArea()
{
    return Layout().Wave;
}

Int64 TAudioEditor2::FrameAtX(Integer x)
{
    const TRect area = WaveArea();
    return wave_geometry::FrameAt(
        x - area.Left, FEngine.ViewStart(), FEngine.ViewEnd(), area.Width());
}

Integer TAudioEditor2::XOfFrame(Int64 frame)
{
    const TRect area = WaveArea();
    return area.Left
           + wave_geometry::ColumnOf(frame, FEngine.ViewStart(), FEngine.ViewEnd(), area.Width());
}

TWaveScene TAudioEditor2::Scene()
{
    TWaveScene scene;
    scene.ViewStart = FEngine.ViewStart();
    scene.ViewEnd = FEngine.ViewEnd();
    scene.SelStart = FEngine.SelectionStart();
    scene.SelEnd = FEngine.SelectionEnd();
    scene.Cursor = FEngine.Cursor();
    const Smallint state = FEngine.GetPlayState();
    scene.Playing
        = state == PlayStatePlaying || state == PlayStateRunning || state == PlayStatePaused;
    scene.Range = std::max(FEngine.VerticalZoom(), 1) / 100.0;
    for (Integer i = 0; i < 17; ++i) {
        scene.Colors[std::size_t(i)] = FColors->Color(i + 1);
    }
    for (Integer c = 0; c < FEngine.Channels(); ++c) {
        scene.Shown.push_back(c >= 2 || FChannel->Shown(c + 1));
    }
    for (const TMarker &m : FEngine.Markers()) {
        scene.Markers.push_back({m.Start, m.Length, m.Region});
    }
    return scene;
}

// ---- painting -------------------------------------------------------------------------------

void TAudioEditor2::Paint()
{
    const TRect client = ClientRect();
    if (client.IsEmpty()) {
        return;
    }
    FitBitmap(*FBuffer, client.Width(), client.Height());
    FSummary.Update(FEngine.Audio());
    const TLayout layout = Layout();
    const TWaveScene scene = Scene();
    {
        TPixelView view(*FBuffer);
        view.Fill(client, PixelOf(scene.Color(display_color::RulerBack)));
        const bool document = FEngine.IsOpen() && FEngine.Length() > 0;
        if (!layout.Wave.IsEmpty()) {
            if (document && FEngine.GetTypeView() == 1) {
                FSpectral.Paint(view, layout.Wave, scene, FSummary, FEngine.SampleRate());
            } else if (document) {
                FPainter.PaintWave(view, layout.Wave, scene, FSummary);
            } else {
                view.Fill(layout.Wave, PixelOf(scene.Color(display_color::Background)));
            }
            if (document) {
                FPainter.PaintOverlay(view, layout.Wave, scene);
            }
        }
        if (FEngine.GetTypeBorder() == 4) {
            const TPixel frame = PixelOf(scene.Color(display_color::Frame));
            view.HLine(client.Left, client.Right - 1, client.Top, frame);
            view.HLine(client.Left, client.Right - 1, client.Bottom - 1, frame);
            view.VLine(client.Left, client.Top, client.Bottom - 1, frame);
            view.VLine(client.Right - 1, client.Top, client.Bottom - 1, frame);
        }
    }
    PaintRulerTexts(layout, scene);
    PaintMarkerNames(layout, scene);
    Canvas()->Draw(0, 0, FBuffer.get());
    PaintBorder();
    PaintFocus(layout);
}

void TAudioEditor2::PaintFocus(const TLayout &layout)
{
    // The keys act on the waveform while it has the focus: a dotted frame just inside the wave
    // area says so, as the platform's own controls show theirs.
    if (!Focused() || IsDesigning()) {
        return;
    }
    TRect frame = layout.Wave.IsEmpty() ? layout.Inner : layout.Wave;
    frame = TRect{frame.Left + 1, frame.Top + 1, frame.Right - 1, frame.Bottom - 1};
    if (frame.Width() > 2 && frame.Height() > 2) {
        Canvas()->DrawFocusRect(frame);
    }
}

void TAudioEditor2::PaintRulerTexts(const TLayout &layout, const TWaveScene &scene)
{
    TCanvas *canvas = FBuffer->Canvas();
    canvas->Brush()->SetStyle(bsClear);
    TPixelView view(*FBuffer);
    const TPixel ticks = PixelOf(scene.Color(display_color::RulerTicks));
    if (!layout.HRuler.IsEmpty() && FEngine.Length() > 0) {
        const TAudioFont &font = FScaleX->Settings().Font();
        ApplyFont(font);
        const Integer w = layout.Wave.Width();
        const Integer spacing
            = canvas->TextWidth(FScaleX->Settings().Format() == ruler_ticks::FormatTime
                                    ? QStringLiteral("00:00.0000")
                                    : QString::number(scene.ViewEnd))
              + 12;
        for (const TRulerTick &t : ruler_ticks::Horizontal(FScaleX->Settings().Format(),
                                                           scene.ViewStart,
                                                           scene.ViewEnd,
                                                           FEngine.SampleRate(),
                                                           w,
                                                           spacing)) {
            if (t.Pos < 0 || t.Pos >= w) {
                continue;
            }
            const Integer x = layout.Wave.Left + t.Pos;
            view.VLine(x, layout.HRuler.Bottom - 7, layout.HRuler.Bottom - 1, ticks);
            if (x + canvas->TextWidth(t.Text) + 2 <= layout.HRuler.Right) {
                canvas->TextOut(x + 2, layout.HRuler.Top + 1, t.Text);
            }
        }
    }
    if (!layout.VRuler.IsEmpty() && FEngine.Length() > 0) {
        ApplyFont(FScaleY->Settings().Font());
        const Integer th = canvas->TextHeight(QStringLiteral("0"));
        const Integer channels = std::max(FEngine.Channels(), 1);
        for (Integer c = 0; c < channels; ++c) {
            const TRect lane = wave_geometry::Lane(layout.Wave, channels, c);
            const bool spectral = FEngine.GetTypeView() == 1;
            const auto laneTicks
                = spectral ? ruler_ticks::Frequency(FEngine.SampleRate(), lane.Height(), th + 4)
                           : ruler_ticks::Vertical(
                               FScaleY->Settings().Format(), scene.Range, lane.Height(), th + 4);
            for (const TRulerTick &t : laneTicks) {
                const Integer y = lane.Top + t.Pos;
                view.HLine(layout.VRuler.Right - 4, layout.VRuler.Right - 1, y, ticks);
                if (!spectral) {
                    const TPixel grid = PixelOf(scene.Color(display_color::Grid));
                    if (grid != PixelOf(scene.Color(display_color::Background))) {
                        for (Integer x = layout.Wave.Left; x < layout.Wave.Right; x += 3) {
                            view.Put(x, y, grid);
                        }
                    }
                }
                const Integer ty
                    = std::clamp(y - th / 2, lane.Top, std::max(lane.Top, lane.Bottom - th));
                canvas->TextOut(layout.VRuler.Right - 6 - canvas->TextWidth(t.Text), ty, t.Text);
            }
        }
    }
    canvas->Brush()->SetStyle(bsSolid);
}

void TAudioEditor2::PaintMarkerNames(const TLayout &layout, const TWaveScene &scene)
{
    if (FEngine.Length() == 0 || layout.Wave.IsEmpty()) {
        return;
    }
    TCanvas *canvas = FBuffer->Canvas();
    ApplyFont(FScaleX->Settings().Font());
    canvas->Font()->SetColor(scene.Color(display_color::MarkerText));
    for (const TMarker &m : FEngine.Markers()) {
        const Integer x = XOfFrame(m.Start);
        if (x < layout.Wave.Left || x >= layout.Wave.Right || m.Name.isEmpty()) {
            continue;
        }
        const TSize size = canvas->TextExtent(m.Name);
        const TRect flag{x,
                         layout.Wave.Top + 4,
                         std::min(x + size.cx + 4, layout.Wave.Right),
                         layout.Wave.Top + 4 + size.cy};
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(
            scene.Color(m.Region ? display_color::Region : display_color::Bookmark));
        canvas->TextRect(flag, x + 2, flag.Top, m.Name);
    }
}

void TAudioEditor2::PaintBorder()
{
    const Integer style = FEngine.GetTypeBorder();
    if (style < 1 || style > 3) {
        return;
    }
    TRect r = ClientRect();
    const UINT edge = style == 1 ? EDGE_SUNKEN : style == 2 ? EDGE_RAISED : EDGE_ETCHED;
    DrawEdge(Canvas()->Handle(), &r, edge, BF_RECT);
}
