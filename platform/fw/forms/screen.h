#pragma once

// The screen and the mouse as the program sees them.
//
// Screen keeps the program's forms in creation order and which of them is active, the cursor
// that overrides every window's own while it is not crDefault (the busy cursor), the table of
// cursors by number, the hint font, the installed font names and the size of the screen and of
// its work area (from the installed screen layout, so tests can set them). Mouse answers the
// cursor position and the mouse capture.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/win/types.h"

#include <memory>
#include <vector>

class TCustomForm;
class TFont;
class TStringList;
class TStrings;
class TWinControl;

class TScreen : public TComponent
{
    FW_CLASS(TScreen, TComponent)

public:
    explicit TScreen(TComponent *AOwner);
    ~TScreen() override;

    // Forms, in the order they were created.
    Integer FormCount() const { return static_cast<Integer>(FForms.size()); }
    /// The form at Index; EListError outside 0 .. FormCount-1.
    TCustomForm *Forms(Integer Index) const;
    Integer CustomFormCount() const { return FormCount(); }
    TCustomForm *CustomForms(Integer Index) const { return Forms(Index); }
    /// The form that is active (holds the activation), or null.
    TCustomForm *ActiveForm() const { return FActiveForm; }
    TCustomForm *ActiveCustomForm() const { return FActiveForm; }
    /// The control of the active form that holds the focus, or null.
    TWinControl *ActiveControl() const { return FActiveControl; }

    /// The cursor shown over every window of the program while it is not crDefault; setting
    /// crDefault gives each window its own cursor back.
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);
    /// The platform cursor of a number (the framework's cursors and the program's own).
    HCURSOR Cursors(TCursor Index) const;
    void SetCursors(TCursor Index, HCURSOR Value);

    /// The font of hints (the system's status font).
    TFont *HintFont();
    /// The family names of the installed screen fonts, sorted, compared without regard to case.
    TStrings *Fonts();
    /// Forgets the font names read so far (after fonts were installed).
    void ResetFonts();

    Integer PixelsPerInch() const { return 96; }
    Integer Width() const;
    Integer Height() const;
    /// The work area of the primary monitor (the screen without the desktop's panels).
    TRect WorkAreaRect() const;
    Integer WorkAreaLeft() const { return WorkAreaRect().Left; }
    Integer WorkAreaTop() const { return WorkAreaRect().Top; }
    Integer WorkAreaWidth() const { return WorkAreaRect().Width(); }
    Integer WorkAreaHeight() const { return WorkAreaRect().Height(); }
    Integer MonitorCount() const;

    TNotifyEvent OnActiveFormChange;
    TNotifyEvent OnActiveControlChange;

    // Kept up to date by the forms.
    void AddForm(TCustomForm *Form);
    void RemoveForm(TCustomForm *Form);
    void SetActiveForm(TCustomForm *Form);
    void SetActiveControl(TWinControl *Control);
    /// Brings a form to the front of the list (the order of activation).
    void MoveFormToFront(TCustomForm *Form);

private:
    std::vector<TCustomForm *> FForms;
    TCustomForm *FActiveForm = nullptr;
    TWinControl *FActiveControl = nullptr;
    TCursor FCursor = crDefault;
    std::unique_ptr<TFont, TObjectDeleter> FHintFont;
    std::unique_ptr<TStringList, TObjectDeleter> FFonts;
};

class TMouse
{
public:
    /// The cursor position in screen coordinates; setting moves the cursor.
    TPoint CursorPos() const;
    void SetCursorPos(TPoint Value);
    /// The window holding the mouse capture, or null; setting gives it the capture (null
    /// releases it).
    HWND Capture() const;
    void SetCapture(HWND Value);
    bool MousePresent() const { return true; }
    bool WheelPresent() const { return true; }
    /// Lines scrolled per wheel notch.
    Integer WheelScrollLines() const;
    /// How far the mouse moves before a drag starts.
    Integer DragThreshold() const { return FDragThreshold; }
    void SetDragThreshold(Integer Value) { FDragThreshold = Value; }
    bool DragImmediate() const { return FDragImmediate; }
    void SetDragImmediate(bool Value) { FDragImmediate = Value; }
    bool IsDragging() const;

private:
    Integer FDragThreshold = 5;
    bool FDragImmediate = true;
};

/// The program's screen and mouse; they exist for the whole run.
extern TScreen *Screen;
extern TMouse *Mouse;
