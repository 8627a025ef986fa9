#pragma once

// The plain command items: buttons (push, check and drop-down), large buttons with their own
// image bookkeeping, labels and labelled separator rows for menus.

#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/item_links.h"

class IqxBarPopupMenu;
class TqxBarPopupMenu;

enum TqxBarButtonStyle : Byte { bsDefault, bsChecked, bsDropDown, bsCheckedDropDown };

class TqxBarButton : public TqxBarItem
{
    FW_CLASS(TqxBarButton, TqxBarItem)

public:
    explicit TqxBarButton(TComponent *AOwner);

    TqxBarButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TqxBarButtonStyle Value);
    bool IsCheckedStyle() const { return (FButtonStyle & 1) != 0; }
    bool IsDropDownStyle() const { return (FButtonStyle & 2) != 0; }
    bool Down() const { return FDown; }
    /// Presses or releases a check button; within a group at most one button is down, and
    /// without AllowAllUp the last one cannot be released.
    void SetDown(bool Value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    Integer GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(Integer Value);
    bool CloseSubMenuOnClick = true;
    bool DropDownEnabled() const { return FDropDownEnabled; }
    void SetDropDownEnabled(bool Value);
    bool Lowered() const { return FLowered; }
    void SetLowered(bool Value);
    TqxBarPopupMenu *DropDownMenu() const { return FDropDownMenu; }
    /// Raises EqxException when the menu would contain the button itself.
    void SetDropDownMenu(TqxBarPopupMenu *Value);

    bool IsButtonLike() const override { return true; }
    void Click() override;
    bool CanSelectLink(TqxBarItemLink *ALink) const override;
    TqxBarItemLinks *GetItemLinks() const override;
    void PaintStyleChanged() override;
    TqxBarCustomizationActions GetAllowedActions() override;
    QString GetDefaultCaption() const override;
    void SetChecked(bool Value) override { SetDown(Value); }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    TqxBarPopupMenu *FDropDownMenu = nullptr;
    /// The menu's side the button talks to, taken when the menu is set.
    IqxBarPopupMenu *FDropDownPopup = nullptr;
    Integer FGroupIndex = 0;
    TqxBarButtonStyle FButtonStyle = bsDefault;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FDropDownEnabled = true;
    bool FLowered = false;
};

class TqxBarLargeButton : public TqxBarButton
{
    FW_CLASS(TqxBarLargeButton, TqxBarButton)

public:
    explicit TqxBarLargeButton(TComponent *AOwner);

    void Loaded() override;
    bool AutoGrayScale() const { return FAutoGrayScale; }
    void SetAutoGrayScale(bool Value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer Value);
    Integer HotImageIndex() const { return FHotImageIndex; }
    void SetHotImageIndex(Integer Value);
    TBitmap *HotGlyph() const { return FHotGlyph.get(); }
    void SetHotGlyph(TBitmap *Value) { FHotGlyph->Assign(Value); }
    /// Whether HotImageIndex is an image of the manager's HotImages.
    bool HasHotImage() const;
    /// Whether LargeImageIndex is an image of the manager's LargeImages.
    bool HasLargeImage() const;
    bool SyncImageIndex() const { return FSyncImageIndex; }
    void SetSyncImageIndex(bool Value);

    void SetImageIndex(Integer Value) override;
    void SetLargeImageIndex(Integer Value) override;
    void LargeGlyphChanged() override;
    Integer GetMainImageIndex() const override { return LargeImageIndex(); }
    void SetMainImageIndex(Integer Value) override { SetLargeImageIndex(Value); }
    bool HasHotImageIndex() const override { return FHotImageIndex >= 0; }
    bool HasImageIndex() const override { return LargeImageIndex() >= 0; }
    bool CanSelectLink(TqxBarItemLink *ALink) const override;
    void WidthChanged() override { RebuildBarWindows(); }
    TqxBarCustomizationActions GetAllowedActions() override;

private:
    void HotGlyphBitmapChanged(TObject *Sender);

    TOwnedPtr<TBitmap> FHotGlyph;
    Integer FHeight = 0;
    Integer FHotImageIndex = -1;
    bool FAutoGrayScale = true;
    bool FSyncImageIndex = true;
    bool FInSync = false;
    bool FImageIndexLoaded = false;
    bool FLargeImageIndexLoaded = false;
    bool FSyncImageIndexLoaded = false;
};

class TqxBarLabel : public TqxBarItem
{
    FW_CLASS(TqxBarLabel, TqxBarItem)

public:
    explicit TqxBarLabel(TComponent *AOwner);
};

class TqxBarSeparator : public TqxBarLabel
{
    FW_CLASS(TqxBarSeparator, TqxBarLabel)

public:
    explicit TqxBarSeparator(TComponent *AOwner)
        : TqxBarLabel(AOwner)
    {}

    bool CanBePlacedOn(TqxBarPlacement AKind, TObject *AOwner, QString &AErrorText) override;
    QString GetDefaultCaption() const override;
    TqxBarCustomizationActions GetAllowedActions() override;
};
