#pragma once

// The waveform editor control: the engine's document (audio_engine/editor) shown in a window of
// ours. It draws every channel with the selection, cursor, play position, bookmarks and regions,
// the rulers and a border, as waveform or spectral picture, and turns mouse and keys into
// selection, cursor and view changes. Its input arrives as window messages, so the program's
// message hooks see (and may swallow) every click before the control does.
//
// Mouse: a click sets the cursor, a drag selects (scrolling while the mouse is past an edge),
// Shift+click extends the selection from its far end, the wheel scrolls and Ctrl+wheel zooms
// around the mouse. Keys: Left and Right move the cursor a column (Shift extends the selection),
// Page Up and Page Down scroll a page. While it has the focus a dotted frame runs just inside the
// wave area.
//
// Border styles (TypeBorder): 0 none, 1 sunken, 2 raised, 3 etched, 4 a flat line in colour
// slot 4; other values draw none. Vertical zoom level L shows amplitudes up to L / 100 of full
// scale at a lane's edge (below 1 counts as 1).

#include "audio_engine/display/editor_view_parts.h"
#include "audio_engine/display/spectral_view.h"
#include "audio_engine/display/wave_painter.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "platform/fw/controls/custom_control.h"

#include <memory>

class TAudioEditor2
    : public TCustomControl
    , public IAudioEditor2
{
    FW_CLASS(TAudioEditor2, TCustomControl)

public:
    explicit TAudioEditor2(TComponent *AOwner);
    ~TAudioEditor2() override;

    void SetEvents(IAudioEditor2Events *sink) override { FHostEvents = sink; }
    void Open(const QString &fileName, Integer flags) override;
    void NewDocument(Integer sampleRate, Integer channels) override;
    void SaveAs(const QString &fileName, WordBool selectionOnly, Integer formatCode) override;
    void Close() override;
    void Play(Integer mode) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    Smallint GetPlayState() override { return FEngine.GetPlayState(); }
    TSampleArray GetSamples(Integer count) override { return FEngine.GetSamples(count); }
    void InsertSamples(const TSampleArray &samples) override;
    void ZoomToSelection() override;
    void ZoomOut() override;
    void ZoomFull() override;
    void SetView(Integer first, Integer last) override;
    /// Redraws (the view may have been moved through the position interface).
    void Refresh() override;
    void SetVerticalZoom(Integer level) override;
    void Undo() override;
    void Redo() override;
    void Copy() override { FEngine.Copy(); }
    void Cut() override;
    void Paste() override;
    void DeleteSelection() override;
    void InsertFile(const QString &fileName) override;
    void PasteMix(Single selectionPercent, Single clipboardPercent) override;
    void MixFile(Single selectionPercent, const QString &fileName, Single filePercent) override;
    void ConvertFormat(Integer sampleRate, Integer channels) override;
    void BeginEditGroup() override { FEngine.BeginEditGroup(); }
    void EndEditGroup() override;
    WordBool CanUndo() override { return FEngine.CanUndo(); }
    WordBool CanRedo() override { return FEngine.CanRedo(); }
    Integer GetTypeBorder() override { return FEngine.GetTypeBorder(); }
    void SetTypeBorder(Integer value) override;
    Integer GetTypeView() override { return FEngine.GetTypeView(); }
    void SetTypeView(Integer value) override;
    IAudioEditor2Position &GetPosition() override { return FEngine.GetPosition(); }
    IAudioEditor2Transform &GetTransform() override { return FEngine.GetTransform(); }
    IAudioEditor2Markers &GetMarkers() override { return *FMarkers; }
    IAudioEditor2FileFormat &GetFileFormat() override { return FEngine.GetFileFormat(); }
    IAudioEditor2FileInfo &GetFileInfo() override { return FEngine.GetFileInfo(); }
    IAudioEditor2Channel &GetChannel() override { return *FChannel; }
    IAudioEditor2Scale &GetScaleX() override { return *FScaleX; }
    IAudioEditor2Scale &GetScaleY() override { return *FScaleY; }
    IAudioEditor2Colors &GetColors() override { return *FColors; }

    /// The document engine behind the control.
    TAudioEditorEngine &Engine() { return FEngine; }
    /// Where the waveform is drawn, in client coordinates (inside border and rulers).
    TRect WaveArea();
    /// The frame under a client x at the current view (not clamped to the document).
    Int64 FrameAtX(Integer x);
    /// Client x of a frame at the current view.
    Integer XOfFrame(Int64 frame);
    const TSpectralView &SpectralView() const { return FSpectral; }
    const TWaveSummary &Summary() const { return FSummary; }

protected:
    void Paint() override;
    void Dispatch(TMessage &Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void DblClick() override;
    bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
    void KeyDown(Word &Key, TShiftState Shift) override;

private:
    class TRelay;
    struct TLayout
    {
        TRect Inner;  // inside the border
        TRect HRuler; // empty when hidden
        TRect VRuler; // empty when hidden
        TRect Wave;
    };
    TLayout Layout();
    TWaveScene Scene();
    void Changed() { Invalidate(); }
    void PaintRulerTexts(const TLayout &layout, const TWaveScene &scene);
    void PaintMarkerNames(const TLayout &layout, const TWaveScene &scene);
    void PaintBorder();
    /// The focus frame while the control has the keyboard focus.
    void PaintFocus(const TLayout &layout);
    void ApplyFont(const TAudioFont &font);
    /// Drags the selection to the frame under x, scrolling first when x is past an edge.
    void DragTo(Integer x);
    /// Moves the view by `frames` (clamped to the document), keeping its width.
    void ScrollBy(Int64 frames);

    TAudioEditorEngine FEngine;
    std::unique_ptr<TRelay> FRelay;
    IAudioEditor2Events *FHostEvents = nullptr;
    std::unique_ptr<TViewMarkers> FMarkers;
    std::unique_ptr<TViewChannel> FChannel;
    std::unique_ptr<TViewScale> FScaleX;
    std::unique_ptr<TViewScale> FScaleY;
    std::unique_ptr<TViewColors> FColors;
    TWaveSummary FSummary;
    TWavePainter FPainter;
    TSpectralView FSpectral;
    TOwnedPtr<TBitmap> FBuffer;
    bool FDragging = false;
    Int64 FAnchor = 0;
    Integer FDragX = 0;
    bool FScrollTimer = false;
    Int64 FKeyAnchor = -1;
    Int64 FKeyEnd = -1;
};
