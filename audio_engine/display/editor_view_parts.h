/*
 * Forwards calls to the engine's parts through thin wrappers that share one scheme: the inner
 * object is changed first, then a callback runs. Calls that read, or that pick the current channel
 * or marker, go straight through without the callback. The wrappers hold no settings of their own,
 * only a reference to the inner part, which must outlive them. Where a wrapper offers more than
 * its interface, it casts the inner part to the engine's concrete class.
 */
#pragma once

// The editor control's faces of the engine's display settings (rulers, colours, shown channels)
// and markers: each passes the call to the engine's own part and then tells the control to
// repaint, since the program changes these without any further call that would.

#include "audio_engine/editor/editor_parts.h"

#include <functional>

class TViewScale : public IAudioEditor2Scale
{
public:
    // `changed` must hold a function: calling an empty std::function throws
    // std::bad_function_call, and Pass does not check.
    TViewScale(IAudioEditor2Scale &inner, std::function<void()> changed)
        : FInner(inner)
        , FChanged(std::move(changed))
    {}
    void SetFont(const TAudioFont &font) override
    {
        // Capturing by reference works because Pass runs the lambda before it returns and does not
        // keep it.
        Pass([&] { FInner.SetFont(font); });
    }
    void SetFormat(Integer format) override
    {
        Pass([&] { FInner.SetFormat(format); });
    }
    void SetVisible(WordBool visible) override
    {
        Pass([&] { FInner.SetVisible(visible); });
    }
    WordBool GetVisible() override { return FInner.GetVisible(); }
    void SetOption(Integer option) override
    {
        Pass([&] { FInner.SetOption(option); });
    }
    // The cast is not checked at run time, so `inner` must really be a TEditorScale. The result
    // refers to the live object, so later setter calls show through it.
    const TEditorScale &Settings() const { return static_cast<const TEditorScale &>(FInner); }

private:
    template<class F>
    void Pass(F call)
    {
        // The order matters: a callback that reads Settings must find the new values. If the call
        // throws, the callback is skipped.
        call();
        FChanged();
    }
    IAudioEditor2Scale &FInner;
    std::function<void()> FChanged;
};

class TViewColors : public IAudioEditor2Colors
{
public:
    TViewColors(IAudioEditor2Colors &inner, std::function<void()> changed)
        : FInner(inner)
        , FChanged(std::move(changed))
    {}
// Pastes the two-digit number onto SetColor, so 01 yields SetColor01 and the leading zero has to
// be written. The macro is undefined again after its last use to keep it out of files that include
// this one.
#define QUILLON_VIEW_COLOR(n)                                                                      \
    void SetColor##n(TColor color) override                                                        \
    {                                                                                              \
        FInner.SetColor##n(color);                                                                 \
        FChanged();                                                                                \
    }
    QUILLON_VIEW_COLOR(01)
    QUILLON_VIEW_COLOR(02)
    QUILLON_VIEW_COLOR(03)
    QUILLON_VIEW_COLOR(04)
    QUILLON_VIEW_COLOR(05)
    QUILLON_VIEW_COLOR(06)
    QUILLON_VIEW_COLOR(07)
    QUILLON_VIEW_COLOR(08)
    QUILLON_VIEW_COLOR(09)
    QUILLON_VIEW_COLOR(10)
    QUILLON_VIEW_COLOR(11)
    QUILLON_VIEW_COLOR(12)
    QUILLON_VIEW_COLOR(13)
    QUILLON_VIEW_COLOR(14)
    QUILLON_VIEW_COLOR(15)
    QUILLON_VIEW_COLOR(16)
    QUILLON_VIEW_COLOR(17)
#undef QUILLON_VIEW_COLOR
    TColor Color(Integer slot) const
    {
        // Needs `inner` to be a TEditorColors, and passes the slot on without a range check.
        return static_cast<const TEditorColors &>(FInner).Color(slot);
    }

private:
    IAudioEditor2Colors &FInner;
    std::function<void()> FChanged;
};

class TViewChannel : public IAudioEditor2Channel
{
public:
    TViewChannel(IAudioEditor2Channel &inner, std::function<void()> changed)
        : FInner(inner)
        , FChanged(std::move(changed))
    {}
    // SetChannelEnabled takes no channel number, so the channel has to be picked here first.
    // Picking alone does not run the callback.
    void SetCurrentChannel(Integer channel) override { FInner.SetCurrentChannel(channel); }
    void SetChannelEnabled(WordBool enabled) override
    {
        FInner.SetChannelEnabled(enabled);
        FChanged();
    }
    bool Shown(Integer channel) const
    {
        // Needs `inner` to be a TEditorChannel; the cast is not checked at run time.
        return static_cast<const TEditorChannel &>(FInner).Shown(channel);
    }

private:
    IAudioEditor2Channel &FInner;
    std::function<void()> FChanged;
};

class TViewMarkers : public IAudioEditor2Markers
{
public:
    TViewMarkers(IAudioEditor2Markers &inner, std::function<void()> changed)
        : FInner(inner)
        , FChanged(std::move(changed))
    {}
    void Add(Integer start,
             Integer length,
             const QString &name,
             const QString &kind,
             Integer r1,
             Integer r2,
             Integer r3,
             Integer r4,
             Integer r5) override
    {
        // The order of r1 to r5 must match the interface: they share one type, so the compiler
        // would not notice a swap.
        FInner.Add(start, length, name, kind, r1, r2, r3, r4, r5);
        FChanged();
    }
    Integer GetCount() override { return FInner.GetCount(); }
    // The getters below take no index, so a caller walks the markers by setting the index and then
    // reading. Without a callback here, such a walk causes no repaints.
    void SetCurrentIndex(Integer index) override { FInner.SetCurrentIndex(index); }
    Integer GetCurrentIndex() override { return FInner.GetCurrentIndex(); }
    Integer GetStart() override { return FInner.GetStart(); }
    Integer GetLength() override { return FInner.GetLength(); }
    QString GetName() override { return FInner.GetName(); }
    void DeleteCurrent() override
    {
        // The callback runs after the deletion whether or not there was a marker to delete, as the
        // call reports nothing back.
        FInner.DeleteCurrent();
        FChanged();
    }

private:
    IAudioEditor2Markers &FInner;
    std::function<void()> FChanged;
};
