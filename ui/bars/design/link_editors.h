#pragma once

// What a right click on a link offers in design mode besides the link's own actions: the
// editors that add a new item next to the link ("Add &Button", "Add &Item" with every item class
// users may add, ...), and the design helpers that decide, per kind of bar window, which editors
// and which of the link's actions the popup shows. Both are registered once when the bar
// library starts; a helper is found by the window's class or its nearest registered ancestor.

#include "platform/fw/object.h"
#include "ui/bars/model/bar_component.h"

#include <QString>

#include <vector>

class TCustomqxBarControl;
class TqxBarItemLink;
class TqxBarItemLinks;
struct TqxResourceString;

/// An editor of the link popup: one entry (or a sub-menu of entries) that makes a new item.
class TqxBarControlEditor
{
public:
    virtual ~TqxBarControlEditor() = default;

    /// The item class an entry of that caption makes, or null.
    virtual TClass GetNewItemClass(const QString &AEntryCaption) const;
    virtual QString GetCaption() const { return {}; }
    /// The class of the entry the editor adds to the popup.
    virtual TClass GetEntryClass() const;
    /// Wires the added entry: its click makes the item; it is enabled while the manager may get
    /// new components.
    virtual void InitEntry(TqxBarItemLink *AEntryLink) const;
    virtual void ItemCreated(TqxBarItemLink *ALink, const QString &AEntryCaption) const;
    /// Adds the editor's entry at the end of the popup's links.
    virtual void AddEntries(TqxBarItemLinks *ALinks) const;
    /// A click on one of the editor's entries: a new item of the entry's class next to the
    /// link the popup was opened for, selected alone.
    void ItemClick(TObject *Sender) const;
};

/// Adds a fixed item class under a fixed caption.
class TqxAddItemEditor : public TqxBarControlEditor
{
public:
    TqxAddItemEditor(TClass AItemClass, const TqxResourceString *ACaption);
    TClass GetNewItemClass(const QString &AEntryCaption) const override;
    QString GetCaption() const override;

private:
    TClass FItemClass;
    const TqxResourceString *FCaption;
};

/// "Add &Item": a sub-menu with an entry per item class users may add.
class TqxItemsEditorEx : public TqxBarControlEditor
{
public:
    TClass GetNewItemClass(const QString &AEntryCaption) const override;
    QString GetCaption() const override;
    TClass GetEntryClass() const override;
    void InitEntry(TqxBarItemLink *AEntryLink) const override;
};

/// What a kind of bar window lets the link popup offer.
class TCustomqxBarControlDesignHelper
{
public:
    virtual ~TCustomqxBarControlDesignHelper() = default;
    /// The actions less those this kind of window leaves out.
    TqxBarCustomizationActions FilterActions(TqxBarCustomizationActions AActions) const;
    /// The editors the popup offers, in order.
    virtual void ListEditors(std::vector<const TqxBarControlEditor *> &AList) const;
    virtual TqxBarCustomizationActions GetExcludedActions() const;
};

/// Toolbars keep the paint style.
class TqxBarControlDesignHelper : public TCustomqxBarControlDesignHelper
{
public:
    TqxBarCustomizationActions GetExcludedActions() const override;
};

/// Menus keep "most recently used" and offer "Add &Separator" after the other editors.
class TqxBarSubMenuControlDesignHelper : public TCustomqxBarControlDesignHelper
{
public:
    void ListEditors(std::vector<const TqxBarControlEditor *> &AList) const override;
    TqxBarCustomizationActions GetExcludedActions() const override;
};

/// The application menu window keeps the base behaviour: its pane and buttons exist only outside
/// customizing, so design mode sees its commands alone.
class TqxBarApplicationMenuControlDesignHelper : public TCustomqxBarControlDesignHelper
{};

/// The editors offered in every link popup of design mode, in registration order.
void RegisterBarControlEditor(const TqxBarControlEditor *AEditor);
const std::vector<const TqxBarControlEditor *> &RegisteredBarControlEditors();
void RegisterBarControlDesignHelper(TClass AWindowClass,
                                    const TCustomqxBarControlDesignHelper *AHelper);
void UnregisterBarControlDesignHelper(TClass AWindowClass,
                                      const TCustomqxBarControlDesignHelper *AHelper);
/// The helper of the window's class or its nearest registered ancestor; the base helper when
/// none is registered.
const TCustomqxBarControlDesignHelper *FindBarControlDesignHelper(TClass AWindowClass);
/// The library's editors and helpers (called by the library's start; once is enough).
void RegisterBarDesignEditorsAndHelpers();
void UnregisterBarDesignEditorsAndHelpers();
