#pragma once

// The hot-key field with state colours (enabled, focused, disabled) and an optional frame of its
// own painted into the border around it, which a frame controller can set for many fields at
// once.

#include "platform/fw/stdctrls/pickers.h"
#include "ui/graphics/components/frame_controller.h"
#include "ui/graphics/components/frames.h"

class TCanvas;

class TUiHotKeyEdit
    : public THotKey
    , public IUiFramedControl
{
    FW_CLASS(TUiHotKeyEdit, THotKey)

public:
    explicit TUiHotKeyEdit(TComponent *AOwner);
    ~TUiHotKeyEdit() override;

    void Loaded() override;

    TColor DisabledColor() const { return FDisabledColor; }
    virtual void SetDisabledColor(TColor Value);
    TColor FocusColor() const { return FFocusColor; }
    virtual void SetFocusColor(TColor Value);
    TColor FrameColor() const { return FFrameColor; }
    virtual void SetFrameColor(TColor Value);
    TUiFrameController *FrameController() const { return FFrameController; }
    virtual void SetFrameController(TUiFrameController *Value);
    TColor FrameHotColor() const { return FFrameHotColor; }
    virtual void SetFrameHotColor(TColor Value);
    bool FrameHotTrack() const { return FFrameHotTrack; }
    virtual void SetFrameHotTrack(bool Value);
    TFrameStyle FrameHotStyle() const { return FFrameHotStyle; }
    virtual void SetFrameHotStyle(TFrameStyle Value);
    TSides FrameSides() const { return FFrameSides; }
    virtual void SetFrameSides(TSides Value);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    virtual void SetFrameStyle(TFrameStyle Value);
    bool FrameVisible() const { return FFrameVisible; }
    virtual void SetFrameVisible(bool Value);
    TFramingPreference FramingPreference() const { return FFramingPreference; }
    virtual void SetFramingPreference(TFramingPreference Value);
    TUiFrameControllerNotifications FrameControllerNotifications() const override
    {
        return FNotifications;
    }
    void SetFrameControllerNotifications(TUiFrameControllerNotifications Value)
    {
        FNotifications = Value;
    }

    /// Whether the visual style draws the frame (then no frame of its own is painted).
    virtual bool UsesThemedFrame() const;

    void TakeFrameProperty(TUiFrameControllerProperty Member,
                           const TUiFrameController &Controller) override;

    /// What the form stores: a property its frame controller governs is left out, and so is a
    /// focus colour that shows as the field's colour.
    bool IsColorStored() const;
    bool IsFramePropertyStored(TUiFrameControllerProperty Member) const;
    /// Reads an obsolete stored property; false for a name it does not know.
    bool ReadObsoleteProperty(const QString &Name, TUiOldPropReader &Reader)
    {
        return ReadObsoleteFrameProperty(*this, Name, Reader);
    }

protected:
    /// Shows the colour of the state: disabled, focused, else the plain colour.
    virtual void ApplyStateColor();
    virtual void TrackStateChanged(bool FromMouse, bool State);
    virtual void RepaintFrame();
    void CreateParams(TCreateParams &Params) override;
    void Dispatch(TMessage &Message) override;
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    bool Governed(TUiFrameControllerProperty Member) const;
    void ColorChangedFromOutside();
    void PaintOwnFrame();

    TOwnedPtr<TCanvas> FFrameCanvas;
    TUiFrameController *FFrameController = nullptr;
    TUiFrameControllerNotifications FNotifications = AllFrameControllerNotifications;
    TColor FDisabledColor = clBtnFace;
    TColor FFocusColor = clWindow;
    TColor FFrameColor = clBtnShadow;
    TColor FFrameHotColor = clBtnShadow;
    TColor FPlainColor = clWindow;
    TFrameStyle FFrameHotStyle = fsFlatBold;
    TFrameStyle FFrameStyle = fsFlat;
    TSides FFrameSides = AllSides;
    TFramingPreference FFramingPreference = fpXPThemes;
    bool FFrameHotTrack = false;
    bool FFrameVisible = false;
    bool FColorBusy = false;
    bool FMouseInside = false;
};
