#pragma once

// The visual instance of one item link inside one bar window: it measures itself, tracks its hot
// part, runs the press and click sequence and draws itself through the window's painter. It
// never outlives its link and is freed by its bar window.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/classes.h"
#include "platform/fw/controls/control_types.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/gdi/gdi_types.h"
#include "ui/bars/base/bar_hint_provider.h"
#include "ui/bars/base/bar_painter_types.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/base/item_control_draw_params.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/windows/item_view_info.h"
#include "ui/common/fading/fader.h"

class TControl;
class TCustomqxBarControl;
class TqxBarItemControl;
class TqxBarPainter;

/// The canvas font that SelectFont replaced; RestoreFont puts it back when Active.
struct TqxBarItemControlSavedFont
{
    bool Active = false;
    LOGFONT Font;
};

/// Paint types: a horizontal bar, a menu, a rotated bar.
enum TqxBarPaintType : Byte { ptHorz = 0, ptMenu = 1, ptVert = 2 };
/// The part index of a point inside the item rectangle but on no part.
constexpr Integer NoPartHit = 100;

class TqxBarItemControl
    : public TObject
    , public IqxFadingObject
    , public IqxBarItemHintProvider
    , public IqxBarItemControl
{
    FW_CLASS(TqxBarItemControl, TObject)

public:
    using TConstructorArgs = TCtorArgs<TqxBarItemLink *>;
    explicit TqxBarItemControl(TqxBarItemLink *ALink);
    ~TqxBarItemControl() override;

    TqxBarItemLink *Link() const override { return FLink; }
    TqxBarItem *GetItem() const override;
    TCustomqxBarControl *BarControl() const override { return FBarControl; }
    TqxBarManager *GetBarManager() const;
    /// The item's own manager: another than the link's when a window shows a link of another
    /// manager's item.
    TqxBarManager *GetItemBarManager() const;
    /// While customizing, a link of another manager's item (unless the link's manager is an
    /// inherited one) can be neither selected nor customized here.
    bool IsForeignInCustomizing() const;
    /// The link's manager is the item's own, or an inherited one: only then may the bars'
    /// customizing change the link.
    virtual bool CanCustomize() const;
    TqxBarPainter *Painter() const override;
    TCanvas *GetCanvas() const;
    /// Made on first use from GetDrawParamsClass, so that each kind of control gets its own, and
    /// filled in full at once.
    TqxBarItemControlDrawParams *DrawParams() const;
    /// The class of the control's draw params.
    virtual TqxBarItemControlDrawParamsClass GetDrawParamsClass() const;

    // What the control shows.
    virtual QString GetCaption() const;
    virtual QString GetHint() const;
    virtual TShortCut GetShortCut() const;
    bool GetEnabled() const override;
    /// The images the control shows: the link's glyph and its item's image indexes and large
    /// glyph, with the manager's image lists (a disabled control takes the disabled lists when
    /// the manager has them). A control that stands for another link answers with that link's.
    virtual TBitmap *GetGlyph() const;
    virtual Integer GetImageIndex() const;
    virtual TCustomImageList *GetSmallImages() const;
    virtual TBitmap *GetLargeGlyph() const;
    virtual Integer GetLargeImageIndex() const;
    virtual TCustomImageList *GetLargeImages() const;
    virtual TCustomImageList *GetHotImages() const;
    /// The large list when the control shows a large image at the size kind, else the small.
    virtual TCustomImageList *GetImagesFor(Integer ASizeKind) const;
    /// LargeImageIndex where large images are used and set, else ImageIndex.
    virtual Integer GetImageIndexFor(Integer ASizeKind) const;
    /// Large images are used at the large size kind, and on bars in the large icons mode when
    /// the manager asks for them there.
    bool UsesLargeImages(Integer ASizeKind) const;
    /// The item's large glyph is set and large images are used.
    bool HasLargeGlyph(Integer ASizeKind) const;
    /// Large images are used and the index is one of the large list's.
    bool HasLargeImage(Integer ASizeKind) const;
    /// The picture to draw at a size kind (2 large), hot or not: a bitmap, or a list and an
    /// index in it. The large kind falls back to the small picture. False when there is none.
    virtual bool GetImageInfo(Integer ASizeKind,
                              bool AHot,
                              Integer &AIndex,
                              TCustomImageList *&AImages,
                              TBitmap *&AGlyph) const;
    /// The picture is drawn in gray until the pointer comes (large buttons may ask for it).
    virtual bool IsGrayScaled() const { return false; }
    /// Where a menu entry's text side begins, from the entry's left edge (0 on toolbars).
    virtual Integer GetMenuTextMetric() const;
    TqxBarItemAlign GetAlign() const override;
    virtual Integer GetPaintType() const;
    /// Turned with its bar window (a toolbar at a side that turns its links).
    virtual bool IsRotated() const;
    bool IsOnToolbar() const;
    /// The bar window is a toolbar window, the quick-customization bar included.
    bool IsInToolbarWindow() const;
    TRect GetItemRect() const override;
    /// The window draws its items flat (the flat looks' bars; a menu's entries never are), so
    /// that an opened menu is drawn joined to its opener.
    bool IsDrawnFlat() const;
    /// While the bars are customized, whether the pointer finds nothing on this control rather
    /// than the control itself.
    virtual bool IsTransparentInCustomizing() const { return false; }

    // Hints (IqxBarItemHintProvider).
    /// The short part of the hint and the shortcut suffix, while the window shows hints and the
    /// pointer rests on this control; the item's action may change the hint or decline it.
    bool GetHintInfo(bool &AVetoed, QString &AHint, QString &AShortCut) override;
    TqxBarCustomHintViewInfo *CreateHintViewInfo(TqxBarManager *AManager,
                                                 const QString &AHint,
                                                 const QString &AShortCut) override;
    /// Below the cursor, as the bar window places the hints of its controls.
    TPoint CalcHintPosition(TPoint ACursor, TSize AHintSize) override;
    /// The control has a hint and stands on a toolbar window.
    bool HasToolbarHint() const;

    // Layout record and glyph cache.
    /// Made on first use, so that it sees the view levels of the control's own class.
    TqxBarItemControlViewInfo *ViewInfo();
    void SetViewBounds(const TRect &ABounds) override;
    TqxCachedImageOptions *GlyphCache() const { return FGlyphCache.get(); }
    /// A small picture with or without the caption when there is a picture, else the caption.
    virtual TqxBarItemViewLevels GetPossibleViewLevels() const;
    /// Whether there is a picture to show at a size kind (2 large).
    bool HasImage(Integer ASizeKind) const;
    /// Whether there is one and the content parts show it.
    bool HasImageFor(Integer ASizeKind, Byte AParts) const;
    /// The possible levels; EqxException when there are none.
    TqxBarItemViewLevels CheckPossibleViewLevels() const;
    /// The possible levels limited to the link's, unless that leaves none.
    TqxBarItemViewLevels GetViewLevels() const;
    virtual bool CanBeInButtonGroup() const { return false; }
    /// The width at a view level; the view info's level is restored afterwards.
    Integer MeasureWidthAtLevel(TqxBarItemViewLevel ALevel);

    // Fading of the hot state (IqxFadingObject).
    virtual bool CanFade() const { return false; }
    /// Whether a fader exists and the window's painter can fade.
    bool IsFadingPainter() const;
    /// The image size at the current view level (the default level asks GetDefaultViewSize).
    Byte GetImageSizeKind();
    /// 2 (large) for an entry of a menu with large items, 1 in the large icons mode, else 0.
    virtual Byte GetDefaultViewSize() const;
    /// The size of the links' entries (TqxBarMenuItemSize): misLarge in menus that show their
    /// items large.
    virtual Byte GetItemSize() const;
    /// The manager shows large icons and the painter can draw them.
    bool IsLargeIconsMode() const;
    /// The links show their items large with a description under each caption.
    bool IsMultiLineDescriptionMenu() const;
    bool AllowsFading() override { return CanFade(); }
    void RepaintFadeFrame() override { Repaint(); }
    void AttachFading(IqxFadingElementData *AData) override { FFadeFrame = AData; }
    void DetachFading() override { FFadeFrame = nullptr; }
    /// The fade's current frame, which the control shows instead of itself; null when idle.
    IqxFadingElementData *FadeFrame() const { return FFadeFrame; }
    void GetFadeImages(TBitmap *&AFadeOutImage,
                       TBitmap *&AFadeInImage,
                       Integer &AFadeOutDelay,
                       Integer &AFadeOutFrameCount,
                       Integer &AFadeInDelay,
                       Integer &AFadeInFrameCount) override;

    // State.
    bool Active() const override { return FActive; }
    /// The control became selected; AAtOnce opens its drop-down without the menu delay.
    virtual void ActivateControl(bool AAtOnce)
    {
        Q_UNUSED(AAtOnce)
        FActive = true;
    }
    /// The control lost the selection; AAtOnce closes its drop-down without the menu delay.
    virtual void DeactivateControl(bool AAtOnce)
    {
        Q_UNUSED(AAtOnce)
        FActive = false;
    }
    virtual bool IsDropDown() const { return false; }
    bool IsDroppedDown() const override { return false; }
    virtual bool CanExpand() const { return false; }
    /// What a double click on the selected control does: at design time open the item's
    /// default event, else expand, when true; its default handling otherwise.
    virtual bool IsDesigningOrExpandable() const;
    /// A double click on the selected control that neither designs nor expands it.
    virtual void HandleDefaultDynamic() {}
    /// The window a control has dropped down (a sub-menu), else null.
    virtual TCustomqxBarControl *GetChildBarControl() const { return nullptr; }
    /// Whether the control uses a key itself while it is selected.
    virtual bool WantsKey(Word AKey) const
    {
        Q_UNUSED(AKey)
        return false;
    }
    virtual void KeyDown(Word &AKey) { Q_UNUSED(AKey) }
    /// Whether a press reaches the control: one that can neither be selected nor clicked (a
    /// separator, a label outside customizing) leaves the press to its window.
    virtual bool AcceptsMouse() const { return CanSelect() || IsClickable(); }
    /// Whether the window may take input (and close) while this control is selected.
    virtual bool AcceptsMessages() const { return true; }
    /// The control shows a window of its own inside the bar window (an edit's).
    virtual bool HasInnerWindow() const { return false; }
    /// No edit of the control's own takes typed text (edit controls have one), and so no
    /// rectangle in the bar window where the text is typed.
    virtual bool HasNoInnerEdit() const { return true; }
    virtual void GetTextFieldRect(TRect &ARect) const { ARect = TRect{}; }
    /// A press on the control while its bar window already holds menu mode. The control may
    /// take the press itself (AHandled); by default the window's pressed-down state ends and
    /// the control becomes the selected one.
    virtual void PressInActiveBar(bool AIsSelected, bool &AHandled);
    /// Whether a press makes the control the window's clicked control, with the mouse captured
    /// until the release.
    virtual bool NeedsMouseCapture() const { return false; }
    /// A control of the form that the bar window shows for this control (a container item's).
    virtual TControl *GetHostedControl() const { return nullptr; }
    /// The bar window was shown or hidden: a window the control keeps on it follows.
    virtual void SetShown(bool AShown) { Q_UNUSED(AShown) }
    /// The bar window's own window goes: a window the control put into it is taken out first,
    /// so that the window system does not destroy it along with the bar's.
    virtual void HideInnerControl() {}
    virtual bool CanHotTrack() const { return CanSelect(); }
    /// Pointer notifications of the bar window.
    virtual void MouseEnter(TPoint APoint);
    virtual void MouseLeave();
    virtual void MouseMove(TPoint APoint);
    virtual void MouseDown(TMouseButton AButton, TPoint APoint);
    virtual void MouseUp(TMouseButton AButton, TPoint APoint);
    /// The left button went down on the control and is still held.
    bool IsPressedByMouse() const { return FPressedByMouse; }
    bool Pressed() const { return FPressed; }
    void SetPressed(bool Value);
    bool SelectedByMouse = false;
    /// In a menu that shows its recent links first: the link was hidden until the menu was
    /// expanded (drawn on the light background), and it starts a run of such links.
    bool NonRecent = false;
    bool StartsRecentGroup = false;
    /// While the control's background is filled through a menu window, the window takes over
    /// the non-recent mark (the look lays the band for hidden links under the entry), and
    /// gives it up afterwards.
    void SaveNonRecent();
    void ResetNonRecent();
    Integer HotPart() const { return FHotPart; }
    bool CanSelect() const override;
    /// The window's selected control, enabled or not chosen with the mouse.
    bool IsSelected() const override;
    virtual bool GetDrawSelected() const { return IsSelected(); }

    // Reactions to item and link changes.
    void ControlChanged() override;
    void EnabledChanged() override;
    void VisualChanged() override;
    void HotGlyphChanged() override {}
    void LargeGlyphChanged() override;
    void PaintStyleChanged() override {}
    virtual void PressedChanged();
    /// The bar window showing the control was hidden or shown again.
    virtual void ParentVisibleChanged(bool AVisible) { Q_UNUSED(AVisible) }
    void RebuildParent() override;
    void RebuildParentBar() override;
    /// The item's width changed: a toolbar lays out again.
    void RebuildParentToolbar() override;
    void Repaint() override;
    void Recalculate() override;
    /// Drops the drawn glyph and, with AResetWidths, the widths measured per view level.
    void ResetCachedImage(bool AResetWidths) override;
    void FreeItemControl() override { Free(); }
    /// Takes the item's style values again (a colour of its style changed).
    void RefreshViewParams() override;
    /// The brush the control fills its background with: its own, else the one its window
    /// fills the control with.
    HBRUSH GetBackgroundBrush() const;
    /// Whether the control has a background brush of its own (a static item in a coloured
    /// style).
    bool HasBackgroundBrush() const { return FBackgroundBrush != nullptr; }

    // Sizes.
    Integer MeasureWidth();
    Integer MeasureHeight();
    /// Outside menus: the sizes along and across the bar, swapped on a turned bar.
    virtual Integer CalcWidth();
    virtual Integer CalcHeight();
    /// The length along the bar and the thickness across it, as if the bar lay flat.
    virtual Integer GetSizeAlong();
    virtual Integer GetSizeAcross();
    /// The least a control may be given: a client-aligned control on a bar that stretches it
    /// takes this much at first.
    virtual Integer GetMinWidth() { return 1; }
    virtual Integer GetMinHeight() { return 1; }
    /// The thickness on a bar: the text line with a caption, the picture's button with a
    /// picture, the larger of the two with both.
    virtual Integer GetNormalHeight();
    /// The height of an entry in a menu: the menu's row text size, which the look may raise.
    virtual Integer GetMenuHeight();
    /// Width resizing while customizing (edit controls do it): the point lies on an edge that
    /// drags the width; the drag starts, follows the pointer and ends, applied or not.
    virtual bool IsSizingZone(TPoint APoint) const
    {
        Q_UNUSED(APoint)
        return false;
    }
    virtual void BeginSizing(TPoint APoint) { Q_UNUSED(APoint) }
    virtual void Sizing(TPoint APoint) { Q_UNUSED(APoint) }
    virtual void EndSizing(bool AApply) { Q_UNUSED(AApply) }
    /// The line height of the item's style font when its style has one, else the window's.
    Integer GetTextSize() const;
    /// The width of the picture's, the caption's and the extra area: on a bar, and in a menu
    /// before the look widens it.
    virtual Integer GetNormalWidth();
    /// The picture's column: in a menu the window's glyph column, with or without a picture; on
    /// a bar the picture's button when the control shows one.
    virtual Integer GetIconAreaWidth() const;
    /// The caption's column. In a menu: the caption, the shortcut with its gap and the
    /// description's two lines, between the look's margins, and a glyph column's room at the
    /// right end for the check or sub-menu arrow. On a bar: the caption with its indents.
    virtual Integer GetCaptionAreaWidth() const;
    /// What the control shows after its caption (an edit's box); nothing here.
    virtual Integer GetExtraAreaWidth() const { return 0; }
    /// The width of an entry in a menu: its areas, widened as the look wants.
    virtual Integer GetMenuWidth();
    /// The glyph column of the control's window in a menu (the same for all its entries).
    Integer GetMenuIconAreaSize() const;
    /// The room a menu entry keeps left and right of its caption (the look's margins).
    virtual TRect GetContentOffsets(Integer APart);
    /// Half the bar window's font size: the space either side of a caption shown alone.
    virtual Integer GetTextIndent() const;
    /// The large form's sizes: the large glyph with the caption beside or under it.
    virtual Integer GetLargeWidth();
    virtual Integer GetLargeHeight();
    /// The size of the picture at a size kind (2 large); without one 20 by 20 for the large
    /// kind, else the manager's glyph size.
    virtual TSize GetGlyphSize(Integer ASizeKind, bool AHot);
    /// The width of the caption in the item's font, as the painter lays it out.
    Integer GetCaptionWidth();
    /// The height of a line of text in the item's font.
    Integer GetTextHeight();
    /// A size's length along the bar and its thickness across it (swapped on a turned bar).
    Integer GetLengthAlongBar(TSize ASize) const;
    Integer GetLengthAcrossBar(TSize ASize) const;

    // Fonts.
    /// Puts a font into the control's canvas: one made from AFont (or the canvas's own) or,
    /// when the style assigns a font, the style's font turned as that one is, so that an item
    /// with a font of its own reads along a turned bar too. Nothing changes (ASaved inactive)
    /// without either.
    virtual void SelectFont(HFONT AFont, TqcStyle *AStyle, TqxBarItemControlSavedFont &ASaved);
    virtual void RestoreFont(const TqxBarItemControlSavedFont &ASaved);
    /// Measures what the item's style font needs (DoCalcStyleMetrics) with that font selected.
    void CalcStyleMetrics();

    // Parts.
    virtual Integer GetPartCount() const { return 1; }
    virtual TRect GetPartRect(Integer AIndex) const;
    /// The part under a point of the bar window; NoPartHit inside the rectangle on no part, -1
    /// outside it.
    virtual Integer GetPartAtPos(TPoint APoint) const;
    void UpdateHotPart(TPoint APoint);

    // Press and click.
    virtual bool IsClickable() const { return true; }
    virtual bool ClosesMenusOnClick() const { return true; }
    virtual bool GetUnclickAfterDoing() const;
    /// Presses the control and, when its window still exists and still holds it, clicks it.
    void PressAndClick(bool AByMouse);
    void PressControl(bool AByMouse) override { Q_UNUSED(AByMouse) }
    /// Opens the control's drop-down from the keyboard.
    virtual void OpenByKey() {}
    virtual void ClickControl(bool AByMouse);

    // Painting.
    void CalcDrawParams(bool AFull = true);
    /// What the control shows at its view level (qxContentIcon, qxContentText).
    Byte GetViewStructure();
    /// What it shows at the default view level.
    virtual Byte GetDefaultViewStructure() { return 0; }
    /// The look state the flat looks read: the window, the open child menu's joint and the
    /// kind of button.
    void CalcLookParams();
    /// Draws the control on a foreign canvas (its own coordinates are the window's).
    void DrawOnCanvas(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind);

protected:
    virtual void DoCalcStyleMetrics();
    virtual void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind);
    /// The draw params of the control's own kind, after the common ones and before the look.
    virtual void CalcOwnDrawParams(bool AFull) { Q_UNUSED(AFull) }
    void SetActiveFlag(bool Value) { FActive = Value; }
    /// Whether the colour of the item's style gives the control a brush of its own.
    virtual bool TakesStyleBrush() const { return false; }
    TCanvas *FCanvasOverride = nullptr;

private:
    Integer GetMenuCaptionAreaWidth();

    TqxBarItemLink *FLink;
    TCustomqxBarControl *FBarControl;
    mutable TOwnedPtr<TqxBarItemControlDrawParams> FDrawParams;
    TOwnedPtr<TqxCachedImageOptions> FGlyphCache;
    TOwnedPtr<TqxBarItemControlViewInfo> FViewInfo;
    IqxFadingElementData *FFadeFrame = nullptr;
    /// Made from the style's colour (FBackgroundColor) for the controls that take one.
    HBRUSH FBackgroundBrush = nullptr;
    TColor FBackgroundColor = clNone;
    bool FFadeRequested = false;
    Integer FHotPart = -1;
    /// The line height of the style font (0 until measured).
    Integer FTextSize = 0;
    bool FActive = false;
    bool FPressed = false;
    bool FPressedByMouse = false;
};

using TqxBarItemControlClass = TClassOf<TqxBarItemControl>;
