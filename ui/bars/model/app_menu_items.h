#pragma once

// The items an application menu shows besides its commands: the list item that fills its
// extra pane with entries (recently used documents, say), and the buttons along its bottom,
// each an internal button item that mirrors a button item of the application and clicks it.

#include "ui/bars/model/button_items.h"
#include "ui/bars/model/sub_items.h"

#include <memory>

class IqxBarApplicationMenu;
class TqcObjectLink;
class TqxBarComponentList;

/// One entry of an application menu's extra pane. A pane list item carries these as the
/// objects of its strings; the application menu owns them.
class TqxBarExtraPaneEntry : public TObject
{
public:
    QString DisplayText;
    /// An image of the manager's images, -1 for none.
    Integer ImageIndex = -1;
    QString FileName;
};

class TqxBarExtraPaneListItem;
/// Lets the application change the text an entry shows.
using TqxBarExtraPaneDisplayTextEvent
    = TMethod<void(TqxBarExtraPaneListItem *Sender, Integer AIndex, QString &AText)>;

/// The entries of an application menu's extra pane: one generated button per entry, below a
/// label with the item's caption.
class TqxBarExtraPaneListItem : public TqxBarListItem
{
    FW_CLASS(TqxBarExtraPaneListItem, TqxBarListItem)

public:
    explicit TqxBarExtraPaneListItem(TComponent *AOwner);
    ~TqxBarExtraPaneListItem() override;

    TqxBarExtraPaneDisplayTextEvent OnGetDisplayText;

    /// The entry carried by the string at AIndex (null when the string carries none).
    TqxBarExtraPaneEntry *Entry(Integer AIndex) const;
    /// The label over the entries (null before the first fill).
    TqxBarLabel *CaptionLabel() const;

    /// The whole entry text, so that a shortened display text can be read in full.
    QString GetItemHint(const QString &AText) const override { return AText; }
    /// The entry's display text as the handler leaves it; when that is empty, the entry's file
    /// name without folder and extension.
    QString GetItemDisplayText(Integer AIndex) const override;
    bool HasContent() const override;
    void FillLinks(TqxBarItemLinks *ALinks,
                   Integer AIndex,
                   TqxBarItemLink *ASourceLink,
                   bool AGetData) override;
    void RemoveGeneratedLinks(TqxBarItemLinks *ALinks, Integer AIndex) override;
    void ClearGeneratedItems() override;

private:
    /// The label's owner (the manager's owner) may free it first (its own destruction).
    TqcObjectLink *FLabel = nullptr;
};

/// The internal item behind one bottom button of an application menu. It is kept out of its
/// manager's item list: users never place it.
class TqxBarApplicationMenuButtonItem : public TqxBarButton
{
    FW_CLASS(TqxBarApplicationMenuButtonItem, TqxBarButton)

public:
    explicit TqxBarApplicationMenuButtonItem(TComponent *AOwner);

    /// The width of the button in the band; 0 for the width its content needs.
    Integer ButtonWidth = 0;
};

/// One bottom button of an application menu: it stands for an application button item, whose
/// caption, state and images it shows and whose click it runs.
class TqxBarApplicationMenuButton : public TObject
{
    FW_CLASS(TqxBarApplicationMenuButton, TObject)

public:
    /// AOwner owns the internal item (the application menu's owner, usually the form).
    explicit TqxBarApplicationMenuButton(TComponent *AOwner);
    ~TqxBarApplicationMenuButton() override;
    TqxBarApplicationMenuButton(const TqxBarApplicationMenuButton &) = delete;
    TqxBarApplicationMenuButton &operator=(const TqxBarApplicationMenuButton &) = delete;

    /// The item the button stands for (null when none, or once it is freed).
    TqxBarButton *Item() const;
    void SetItem(TqxBarButton *Value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);
    /// Copies the width and the item of another button.
    void Assign(const TqxBarApplicationMenuButton &ASource);
    /// The internal item takes the item's caption, enabled state, glyph, hint, image index,
    /// screen tip and visibility; without an item it is empty and invisible.
    void Synchronize();

    /// The internal item (null once its owner has freed it).
    TqxBarApplicationMenuButtonItem *InternalItem() const;

private:
    void InternalClick(TObject *Sender);
    /// A change of the item reaches the button here: the button follows it at once.
    void ItemListChanged(TObject *Sender, TComponent *AComponent, Integer AAction);

    /// Holds the item, so that its changes and its freeing are reported.
    std::unique_ptr<TqxBarComponentList> FNotifyList;

    /// The internal item's owner may free it first (its own destruction).
    TqcObjectLink *FInternalItem = nullptr;
    TqcObjectLink *FItemLink = nullptr;
    Integer FWidth = 0;
};

/// The bottom buttons of an application menu, in order. The application menu owns the
/// collection and is its owner; the buttons' internal items belong to the component the
/// collection was made with (the application menu's owner, usually the form).
class TqxBarApplicationMenuButtons : public TObject
{
    FW_CLASS(TqxBarApplicationMenuButtons, TObject)

public:
    TqxBarApplicationMenuButtons(IqxBarApplicationMenu *AOwner, TComponent *AItemsOwner);
    ~TqxBarApplicationMenuButtons() override;
    TqxBarApplicationMenuButtons(const TqxBarApplicationMenuButtons &) = delete;
    TqxBarApplicationMenuButtons &operator=(const TqxBarApplicationMenuButtons &) = delete;

    /// The application menu.
    IqxBarApplicationMenu *GetOwner() const { return FOwner; }
    TqxBarApplicationMenuButton *Add();
    Integer Count() const { return Integer(FItems.size()); }
    /// The button at AIndex; EListError out of range.
    TqxBarApplicationMenuButton *Items(Integer AIndex) const;
    void Delete(Integer AIndex);
    void Clear();
    /// The width and item of each of ASource's buttons, in as many buttons.
    void Assign(const TqxBarApplicationMenuButtons &ASource);
    /// The buttons in order.
    std::vector<TqxBarApplicationMenuButton *> Buttons() const;

private:
    IqxBarApplicationMenu *FOwner;
    TComponent *FItemsOwner;
    std::vector<std::unique_ptr<TqxBarApplicationMenuButton>> FItems;
};
