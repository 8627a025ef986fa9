#pragma once

// The process-wide list of live bar managers, the merge bookkeeping every toolbar carries, and
// the manager's category list, which keeps the items' category numbers right when categories
// are deleted, inserted, exchanged or moved.

#include "platform/fw/string_list.h"
#include "ui/bars/model/bar_component.h"
#include "ui/bars/model/bar_lists.h"

class TCustomForm;
class TqcFreeNotificator;
class TqxBar;
class TqxBarManager;

/// Per-category data, kept as the category string's object.
class TqxBarCategoryData : public TObject
{
    FW_CLASS(TqxBarCategoryData, TObject)

public:
    TqxBarCategoryData() = default;

    TqxBarItemVisible ItemsVisible = ivAlways;
    TqxBarItemVisible LoadedItemsVisible = ivAlways;
    bool LoadedItemsVisibleAssigned = false;
    bool Visible = true;
};

class TqxBarManagerList : public TqxObjectList
{
    FW_CLASS(TqxBarManagerList, TqxObjectList)

public:
    TqxBarManagerList() = default;

    TqxBarManager *GetManager(Integer Index) const;
    TqxBarManager *GetCustomizingManager() const;
    /// The next (or previous) manager, wrapping, that lies on the active part of the manager's
    /// main form; the manager itself when no other qualifies.
    TqxBarManager *FindNextManager(TqxBarManager *AManager, bool AForward) const;
};

/// The manager list of the bar library (null before the library started and after it ended).
TqxBarManagerList *BarManagerList();
/// Whether the manager lies inside the form's window, on the main form or the active MDI child.
bool IsManagerOfActiveFormPart(TqxBarManager *AManager, TCustomForm *AForm);

class TqxBarMergeData : public TObject
{
    FW_CLASS(TqxBarMergeData, TObject)

public:
    TqxBarMergeData();
    ~TqxBarMergeData() override;

    /// Appends every merged bar to AList; with null the saved list is used and watched.
    void SaveMerges(TList *AList);
    void ClearSavedMerges();
    void WatchSavedBars();
    Integer GetSavedBarCount() const { return FSavedMergedBars.Count(); }
    TqxBar *GetSavedBar(Integer Index) const;

    TList MergedBars;
    bool CreatedByMerging = false;
    bool SavedVisibility = false;
    TqxBar *MergedInto = nullptr;
    bool VisibleBeforeMerging = false;

private:
    void SavedBarFreed(TComponent *AComponent);

    TOwnedPtr<TqcFreeNotificator> FFreeNotificator;
    TList FSavedMergedBars;
};

class TqxBarManagerCategories : public TStringList
{
    FW_CLASS(TqxBarManagerCategories, TStringList)

public:
    explicit TqxBarManagerCategories(TqxBarManager *ABarManager);
    ~TqxBarManagerCategories() override;

    void Clear() override;
    void Delete(Integer Index) override;
    void Insert(Integer Index, const QString &S) override;
    void InsertObject(Integer Index, const QString &S, TObject *AObject) override;
    void Exchange(Integer Index1, Integer Index2) override;
    void Move(Integer CurIndex, Integer NewIndex) override;

    bool IsValidIndex(Integer Index) const { return Index >= 0 && Index < Count(); }
    /// Every item of category AFrom gets category ATo, written without notification.
    void SetItemsCategory(Integer AFrom, Integer ATo);
    TqxBarCategoryData *GetCategoryData(Integer Index) const;
    /// The category's data, made when missing.
    TqxBarCategoryData *NeedCategoryData(Integer Index);
    void FreeCategoryData(Integer Index);
    void FreeAllCategoryData();

    /// The streamed per-category values: items-visible states (0, 1, 2) and Visible flags.
    QList<Integer> WriteItemsVisibles() const;
    void ReadItemsVisibles(const QList<Integer> &Values);
    QList<bool> WriteVisibles() const;
    void ReadVisibles(const QList<bool> &Values);

private:
    void CategoriesChanged(TObject *Sender);
    void FreeItemsOfCategory(Integer Index);
    void AddDefaultCategory();

    TqxBarManager *FBarManager;
    bool FMoving = false;
};
