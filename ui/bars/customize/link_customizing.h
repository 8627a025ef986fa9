#pragma once

// What a right click on a button or menu entry offers while its manager customizes: the entries
// the link's item allows, less those the kind of bar window leaves out, and what each entry
// changes on the link. The design controller shows the popup; this fills it and answers its
// clicks. The entries are internal items, freed with the popup's content.

#include "ui/bars/model/bar_component.h"
#include "ui/bars/model/bar_item.h"

#include <vector>

class TCustomqxBarControl;
class TCustomqxBarControlDesignHelper;
class TqxBarButton;
class TqxBarItemLink;
class TqxBarItemLinks;

/// The actions a kind of bar window leaves out of the popup: toolbars keep the paint style,
/// menus keep "most recently used", every other window keeps neither.
TqxBarCustomizationActions GetExcludedCustomizationActions(TqxBarControlKind AKind);

class TqxLinkCustomizingPopup
{
public:
    TqxLinkCustomizingPopup(TqxBarItemLink *ALink, TqxBarControlKind AKind);
    /// The popup of a link of that window: the design helper of the window's class filters it.
    TqxLinkCustomizingPopup(TqxBarItemLink *ALink, TCustomqxBarControl *AWindow);
    ~TqxLinkCustomizingPopup();
    TqxLinkCustomizingPopup(const TqxLinkCustomizingPopup &) = delete;
    TqxLinkCustomizingPopup &operator=(const TqxLinkCustomizingPopup &) = delete;

    TqxBarItemLink *Link() const { return FLink; }
    /// The actions offered: those the link's item allows, less the window's exclusions.
    TqxBarCustomizationActions Actions() const;
    /// Adds the entries, in action order, to the popup's links.
    void Fill(TqxBarItemLinks *APopupLinks);
    /// The action an entry stands for (the high word of its Tag) and its index (the low word).
    static Integer EntryAction(const TqxBarItem *AEntry) { return Integer(AEntry->Tag() >> 16); }
    static Integer EntryIndex(const TqxBarItem *AEntry) { return Integer(AEntry->Tag() & 0xFFFF); }
    /// Applies a clicked entry to the link.
    void EntryClick(TObject *Sender);
    /// A typed caption: an empty one is refused with a message (false); otherwise the link
    /// shows it from now on (the item keeps its own caption), and in design mode the item
    /// itself takes it.
    bool CaptionEdited(const QString &AText);

private:
    template<class T>
    T *AddEntry(TqxBarItemLinks *ALinks,
                const QString &ACaption,
                Integer AAction,
                Integer AIndex,
                bool ABeginGroup);
    TqxBarButton *AddCheckEntry(TqxBarItemLinks *ALinks,
                                const QString &ACaption,
                                Integer AAction,
                                Integer AIndex,
                                bool ABeginGroup,
                                bool ADown);
    /// A check entry per name (index = its place), the current one down.
    void AddChoiceEntries(TqxBarItemLinks *ALinks,
                          std::initializer_list<const char *> ANames,
                          Integer AAction,
                          Integer ACurrent);
    /// Position, view levels, button group and distributed: entries for links placed on
    /// windows whose helper keeps them.
    void AddLayoutEntries(TqxBarItemLinks *APopupLinks, TqxBarCustomizationActions AActions);
    void ViewLevelClick(Integer AIndex);
    void ButtonGroupClick(Integer AIndex);
    void CaptionChange(TObject *Sender);

    bool Designing() const;
    /// The design selection of the link's manager.
    std::vector<TObject *> Selection() const;
    /// In design mode the other selected objects take the action from the link.
    void ApplyToSelection(Integer AAction);

    TqxBarItemLink *FLink;
    const TCustomqxBarControlDesignHelper *FHelper;
    std::vector<TqxBarItem *> FEntries;
    TqxBarButton *FViewLevelEntries[4] = {};
};
