#pragma once

// A status bar's panels: the width rules, bevel, text, reading order and events of each, and
// the one style object that decides what the panel shows.

#include "platform/fw/collection.h"
#include "platform/fw/events.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/std_types.h"
#include "ui/bars/statusbar/status_painters.h"

#include <memory>

class TqxCustomStatusBar;
class TqxStatusBarPanel;
class TqxStatusBarPanelStyle;
struct TqxStatusBarPanelStyleClass;
/// Draws a panel's inside; setting ADone leaves the style's drawing out.
using TqxStatusBarDrawPanelEvent
    = TMethod<void(TqxStatusBarPanel *Sender, TqcCanvas *ACanvas, const TRect &ARect, bool &ADone)>;

class TqxStatusBarPanel : public TCollectionItem
{
    FW_CLASS(TqxStatusBarPanel, TCollectionItem)

public:
    /// Joins the panels of a status bar (another collection is refused) with a new panel's
    /// values and, unless the bar is being loaded, the bar's default style.
    explicit TqxStatusBarPanel(TCollection *ACollection);
    ~TqxStatusBarPanel() override;
    /// EqxException when the panel's style may not be deleted (see DestroyPanelStyle).
    void BeforeDestruction() override;
    /// Moves to another bar's panels; EInvalidOperation for any other collection or none.
    void SetCollection(TCollection *Value) override;

    /// What the panel shows; a new panel shows text. Null after a name that names no style.
    TqxStatusBarPanelStyle *PanelStyle() const { return FStyle.get(); }
    /// Takes AStyle's values into the panel's own style (when both exist).
    void SetPanelStyle(TqxStatusBarPanelStyle *AStyle);
    const TqxStatusBarPanelStyleClass *PanelStyleClass() const { return FPanelStyleClass; }
    /// A new style of that class when the bar accepts it; null: no style.
    void SetPanelStyleClass(const TqxStatusBarPanelStyleClass *AClass);
    /// The style's class name; empty without style.
    QString GetPanelStyleClassName() const;
    /// The registered style of that name; a name that names none leaves the panel without style.
    void SetPanelStyleClassName(const QString &Value);

    TqxCustomStatusBar *GetStatusBar() const { return FBar; }
    QString Text() const { return FText; }
    void SetText(const QString &Value);
    /// The stored width, never below MinWidth; a content-sized style gives its own.
    Integer Width() const;
    void SetWidth(Integer Value);
    Integer MinWidth() const;
    /// Not negative; raises Width when it is below.
    void SetMinWidth(Integer Value);
    /// Always true for a content-sized style.
    bool GetFixed() const;
    void SetFixed(bool Value);
    TqxStatusBarPanelBevel Bevel() const { return FBevel; }
    void SetBevel(TqxStatusBarPanelBevel Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    /// Width and MinWidth as the layout sees them: plus the bevel, plus the grip for the last.
    Integer GetLayoutWidth() const { return AdjustLayoutWidth(Width()); }
    Integer GetLayoutMinWidth() const { return AdjustLayoutWidth(MinWidth()); }

    /// Reading order of the text; follows the status bar's while ParentBiDiMode is on.
    TBiDiMode BiDiMode() const { return FBiDiMode; }
    /// Switches ParentBiDiMode off.
    void SetBiDiMode(TBiDiMode Value);
    bool ParentBiDiMode() const { return FParentBiDiMode; }
    void SetParentBiDiMode(bool Value);
    /// Takes the status bar's BiDiMode again and keeps following it.
    void ParentBiDiModeChanged();

    /// From another panel: its style (class and values), the width rules (the widths only
    /// where the source had them set), bevel, text, visibility, reading order and the event
    /// handlers, under one layout.
    void Assign(TPersistent *Source) override;
    /// The values of a new panel: visible, MinWidth 20, Width 50, fixed, lowered, reading
    /// order of the bar. The style stays.
    void RestoreDefaults();
    bool WidthAssigned() const { return FWidthAssigned; }
    bool MinWidthAssigned() const { return FMinWidthAssigned; }

    /// Draws the inside R (the rectangle within the border) through the panel's style.
    void DrawContent(TqcCanvas *ACanvas, TRect R, const TqxStatusBarPainter *APainter) const;

    virtual void DoClick();
    virtual void DoDblClick();
    /// Something of the style changed: layout and repaint.
    virtual void PanelStyleChanged();

    /// A handler stored with the panel for its style's own use; the panel never calls it.
    TNotifyEvent PanelStyleEvents;
    /// Sender is the panel.
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TqxStatusBarDrawPanelEvent OnDrawPanel;

protected:
    QString GetDisplayName() const override;
    virtual void CreatePanelStyle();
    /// Frees the style; unless the bar is loaded, read, updated or destroyed, a style that may
    /// not be deleted raises EqxException and stays.
    virtual void DestroyPanelStyle();
    /// What MinWidth and Width are while the panel has none of its own: the style's content
    /// width for a content-sized style.
    virtual Integer GetDefaultMinWidth() const;
    virtual Integer GetDefaultWidth() const;
    /// Room for the bevel unless the style draws its own borders; the grip's for the last panel.
    virtual Integer AdjustLayoutWidth(Integer W) const;

private:
    bool StyleSizedByUser() const;
    void CheckStyleCanBeDeleted() const;

    TqxCustomStatusBar *FBar = nullptr;
    QString FText;
    Integer FWidth = 50;
    Integer FMinWidth = 20;
    bool FFixed = true;
    TqxStatusBarPanelBevel FBevel = qxpbLowered;
    bool FVisible = true;
    bool FWidthAssigned = false;
    bool FMinWidthAssigned = false;
    TBiDiMode FBiDiMode = bdLeftToRight;
    bool FParentBiDiMode = true;
    const TqxStatusBarPanelStyleClass *FPanelStyleClass = nullptr;
    std::unique_ptr<TqxStatusBarPanelStyle, TObjectDeleter> FStyle;
};

/// The panels of one status bar, in the order they are laid out.
class TqxStatusBarPanels : public TCollection
{
    FW_CLASS(TqxStatusBarPanels, TCollection)

public:
    explicit TqxStatusBarPanels(TqxCustomStatusBar *AStatusBar);
    TqxCustomStatusBar *GetStatusBar() const { return FStatusBar; }
    TPersistent *GetOwner() const override;
    TqxStatusBarPanel *GetItem(Integer Index) const
    {
        return static_cast<TqxStatusBarPanel *>(Items(Index));
    }
    TqxStatusBarPanel *Add() { return static_cast<TqxStatusBarPanel *>(TCollection::Add()); }
    /// Each panel's style hears that the bar was loaded.
    void NotifyStylesLoaded();

protected:
    /// Any change of a panel lays the bar out again.
    void Update(TCollectionItem *Item) override;

private:
    TqxCustomStatusBar *FStatusBar;
};
