/*
 * Keeps styles, sets of style references, style sheets and their repository linked to one another
 * and carries changes between them. A setter of a style ends in Changed, which calls the listening
 * sets; a set turns that into DoChanged for the indexes that hold the style, and a set that
 * belongs to a sheet passes the index on to the sets using that sheet. The links are plain
 * pointers listed on both sides, so whichever object goes first has to take itself out of the
 * other's list.
 */
#include "ui/common/styles/styles.h"

#include "platform/fw/class_registration.h"
#include "platform/win/arithmetic.h"
#include "ui/common/graphics/drawing.h"

#include <algorithm>

namespace {

// Forms name the style's class in their data.
const TClassRegistration StyleRegistration(TqcStyle::StaticClass());

} // namespace

// TqcCustomStyle

TqcCustomStyle::TqcCustomStyle(TComponent *AOwner)
    : TComponent(AOwner)
{}

TqcCustomStyle::~TqcCustomStyle()
{
    // Takes the style out of the repository's list, which is also what lets the loop in the
    // repository's destructor come to an end.
    SetStyleRepository(nullptr);
}

void TqcCustomStyle::SetStyleRepository(TqcStyleRepository *Value)
{
    // Without this check, setting the same repository again would move the style to the end of the
    // list.
    if (FStyleRepository == Value) {
        return;
    }
    if (FStyleRepository != nullptr) {
        std::erase(FStyleRepository->FItems, this);
    }
    FStyleRepository = Value;
    if (FStyleRepository != nullptr) {
        FStyleRepository->FItems.push_back(this);
    }
}

TComponent *TqcCustomStyle::GetParentComponent() const
{
    return FStyleRepository;
}

void TqcCustomStyle::SetParentComponent(TComponent *AParent)
{
    // A parent that is not a repository casts to null, which takes the style out of its present
    // repository.
    SetStyleRepository(dynamic_cast<TqcStyleRepository *>(AParent));
}

void TqcCustomStyle::AddListener(IStyleChangeObserver *AListener)
{
    // A set that holds the style under two indexes is still listed once, so one change gives it
    // one call and one RemoveListener takes it off.
    if (std::find(FListeners.begin(), FListeners.end(), AListener) == FListeners.end()) {
        FListeners.push_back(AListener);
    }
}

void TqcCustomStyle::RemoveListener(IStyleChangeObserver *AListener)
{
    std::erase(FListeners, AListener);
}

void TqcCustomStyle::Changed()
{
    // Goes over a copy, because a listener may register or unregister while it is being told.
    const std::vector<IStyleChangeObserver *> listeners = FListeners;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        (*it)->StyleChanged(this);
    }
}

void TqcCustomStyle::BeforeDestruction()
{
    TComponent::BeforeDestruction();
    while (!FListeners.empty()) {
        IStyleChangeObserver *listener = FListeners.back();
        listener->StyleRemoved(this);
        // A listener that forgot to unregister is dropped all the same.
        if (!FListeners.empty() && FListeners.back() == listener) {
            FListeners.pop_back();
        }
    }
}

// TqcStyle

TqcStyle::TqcStyle(TComponent *AOwner)
    : TqcCustomStyle(AOwner)
    , FBitmap(new TBitmap)
    , FFont(new TFont)
{
    FBitmap->OnChange = TNotifyEvent(this, &TqcStyle::BitmapChanged);
    FFont->OnChange = TNotifyEvent(this, &TqcStyle::FontChanged);
}

TqcStyle::~TqcStyle()
{
    // Detached first, so that the bitmap and font cannot call back into a style that is going
    // away.
    FBitmap->OnChange = nullptr;
    FFont->OnChange = nullptr;
}

void TqcStyle::BitmapChanged(TObject *)
{
    // An empty bitmap counts as unset. A font has no such empty state, so FontChanged marks it as
    // assigned whatever the change was.
    if (FBitmap->Empty()) {
        FAssignedValues.Exclude(svBitmap);
    } else {
        FAssignedValues.Include(svBitmap);
    }
    Changed();
}

void TqcStyle::FontChanged(TObject *)
{
    FAssignedValues.Include(svFont);
    Changed();
}

void TqcStyle::SetAssignedValues(TqcStyleValues Value)
{
    if (FAssignedValues != Value) {
        FAssignedValues = Value;
        Changed();
    }
}

void TqcStyle::SetColor(TColor Value)
{
    if (FColor == Value) {
        return;
    }
    FColor = Value;
    if (Value == clDefault) {
        FAssignedValues.Exclude(svColor);
    } else {
        FAssignedValues.Include(svColor);
    }
    Changed();
}

void TqcStyle::SetTextColor(TColor Value)
{
    if (FTextColor == Value) {
        return;
    }
    FTextColor = Value;
    if (Value == clDefault) {
        FAssignedValues.Exclude(svTextColor);
    } else {
        FAssignedValues.Include(svTextColor);
    }
    Changed();
}

void TqcStyle::Assign(TPersistent *Source)
{
    if (auto *style = dynamic_cast<TqcStyle *>(Source)) {
        SetBitmap(style->Bitmap());
        SetColor(style->Color());
        SetFont(style->Font());
        SetTextColor(style->TextColor());
        // The flags come last because the setters above change them. With a source that has just
        // its colour assigned, copying the font would also mark svFont here; this call puts the
        // set back to svColor alone.
        SetAssignedValues(style->AssignedValues());
        return;
    }
    TqcCustomStyle::Assign(Source);
}

void TqcStyle::RestoreDefaults()
{
    FAssignedValues = {};
    // With the handler off, clearing the bitmap sends no notice of its own and the listeners hear
    // of the reset once, from the call at the end. The font object keeps its settings and merely
    // loses its flag.
    FBitmap->OnChange = nullptr;
    FBitmap->Assign(nullptr);
    FBitmap->OnChange = TNotifyEvent(this, &TqcStyle::BitmapChanged);
    FColor = clDefault;
    FTextColor = clDefault;
    Changed();
}

void TqcStyle::Loaded()
{
    TqcCustomStyle::Loaded();
    // A font stored at another screen resolution is scaled to this one.
    if (StyleRepository() != nullptr) {
        // Setting the height can run FontChanged, which would mark an unset font as assigned; the
        // saved flags undo that.
        const TqcStyleValues values = FAssignedValues;
        FFont->SetHeight(StyleRepository()->ScaleValue(FFont->Height()));
        FAssignedValues = values;
    }
}

// TqcCustomStyles

TqcCustomStyles::TqcCustomStyles(TPersistent *AOwner)
    : TqcInterfacedPersistent(AOwner)
{}

TqcCustomStyles::~TqcCustomStyles()
{
    // Set before anything is let go, so that DoChanged stays silent while the sheet and the
    // entries are dropped.
    FDestroying = true;
    SetStyleSheet(nullptr);
    Clear();
}

TqcCustomStyle *TqcCustomStyles::GetValue(Integer AIndex) const
{
    for (const TEntry &entry : FEntries) {
        if (entry.Index == AIndex) {
            return entry.Style;
        }
    }
    return nullptr;
}

void TqcCustomStyles::SetValue(Integer AIndex, TqcCustomStyle *AStyle)
{
    // The old entry is erased before the new one is appended, which keeps an index from occurring
    // twice. A replaced style therefore moves to the last position, so positions are not stable
    // across calls.
    auto it = std::find_if(
        FEntries.begin(), FEntries.end(), [AIndex](const TEntry &e) { return e.Index == AIndex; });
    if (it != FEntries.end()) {
        if (it->Style == AStyle) {
            return;
        }
        TqcCustomStyle *old = it->Style;
        FEntries.erase(it);
        if (GetValue(AIndex) == nullptr
            && std::none_of(FEntries.begin(), FEntries.end(), [old](const TEntry &e) {
                   return e.Style == old;
               })) {
            // Listening stops with the last entry of the old style. If it stood under indexes 0
            // and 3 and index 0 is replaced, the set must still hear its changes for index 3.
            old->RemoveListener(this);
        }
    }
    if (AStyle != nullptr) {
        FEntries.push_back(TEntry{AIndex, AStyle});
        AStyle->AddListener(this);
    }
    DoChanged(AIndex);
}

void TqcCustomStyles::Delete(Integer APosition)
{
    if (APosition < 0 || APosition >= Count()) {
        return;
    }
    // Copied, since the style and index are needed after the entry has been erased.
    const TEntry entry = FEntries[static_cast<std::size_t>(APosition)];
    FEntries.erase(FEntries.begin() + APosition);
    if (std::none_of(FEntries.begin(), FEntries.end(), [&entry](const TEntry &e) {
            return e.Style == entry.Style;
        })) {
        entry.Style->RemoveListener(this);
    }
    DoChanged(entry.Index);
}

void TqcCustomStyles::Clear()
{
    while (!FEntries.empty()) {
        Delete(Count() - 1);
    }
}

void TqcCustomStyles::Assign(TPersistent *Source)
{
    if (auto *styles = dynamic_cast<TqcCustomStyles *>(Source)) {
        // Copies the sheet reference and leaves the entries of this set untouched.
        SetStyleSheet(styles->StyleSheet());
        return;
    }
    TqcInterfacedPersistent::Assign(Source);
}

void TqcCustomStyles::StyleChanged(TqcCustomStyle *AStyle)
{
    const std::vector<TEntry> entries = FEntries;
    for (const TEntry &entry : entries) {
        if (entry.Style == AStyle) {
            DoChanged(entry.Index);
        }
    }
}

void TqcCustomStyles::StyleRemoved(TqcCustomStyle *AStyle)
{
    // Runs from the end, so that a deletion does not shift the positions still to be visited.
    for (Integer i = Count() - 1; i >= 0; --i) {
        if (FEntries[static_cast<std::size_t>(i)].Style == AStyle) {
            Delete(i);
        }
    }
    // Delete has already unregistered the set if it held the style; this also covers a set that
    // listens without an entry.
    AStyle->RemoveListener(this);
}

void TqcCustomStyles::DoChanged(Integer AIndex)
{
    if (FDestroying) {
        return;
    }
    StyleIndexChanged(AIndex);
    // The sheet's users may be the sets of further sheets, so the call can travel down several
    // levels. It ends because IsSheetAcceptable refuses loops.
    if (FOwnerStyleSheet != nullptr) {
        FOwnerStyleSheet->DoStyleChanged(AIndex);
    }
}

bool TqcCustomStyles::IsSheetAcceptable(TqcCustomStyleSheet *ASheet) const
{
    if (ASheet == nullptr) {
        return true;
    }
    if (ASheet == FOwnerStyleSheet || ASheet->GetStylesClass().Class() != ClassType()) {
        return false;
    }
    if (FOwnerStyleSheet != nullptr) {
        // The sheets this one would take defaults from never lead back to its own sheet.
        for (TqcCustomStyleSheet *sheet = ASheet; sheet != nullptr;
             sheet = sheet->Styles()->StyleSheet()) {
            // If sheet A takes its defaults from B, offering A to B's set walks from A to B and is
            // refused here.
            if (sheet == FOwnerStyleSheet) {
                return false;
            }
        }
    }
    return true;
}

void TqcCustomStyles::CollectIndexes(TqcCustomStyleSheet *ASheet,
                                     std::vector<Integer> &AIndexes) const
{
    // Gathers the indexes of the whole chain of sheets, as a default may come from any level. An
    // index found at two levels is listed twice.
    for (TqcCustomStyleSheet *sheet = ASheet; sheet != nullptr;
         sheet = sheet->Styles()->StyleSheet()) {
        for (const TEntry &entry : sheet->Styles()->FEntries) {
            AIndexes.push_back(entry.Index);
        }
        if (sheet->Styles()->StyleSheet() == ASheet) {
            break;
        }
    }
}

void TqcCustomStyles::SetStyleSheet(TqcCustomStyleSheet *Value)
{
    if (Value == FStyleSheet || !IsSheetAcceptable(Value)) {
        return;
    }
    std::vector<Integer> indexes;
    // Both chains count: indexes of the old one lose a default and those of the new one gain it.
    // Moving from a sheet with 0 and 1 to one with 1 and 2 reports 0, 1, 1, 2, after the switch is
    // complete.
    if (FStyleSheet != nullptr) {
        std::erase(FStyleSheet->FUsers, this);
        if (!FDestroying) {
            CollectIndexes(FStyleSheet, indexes);
        }
    }
    FStyleSheet = Value;
    if (FStyleSheet != nullptr) {
        FStyleSheet->FUsers.push_back(this);
        CollectIndexes(FStyleSheet, indexes);
    }
    for (Integer index : indexes) {
        DoChanged(index);
    }
}

// TqcCustomStyleSheet

TqcCustomStyleSheet::TqcCustomStyleSheet(TComponent *AOwner)
    : TqcComponent(AOwner)
{}

TqcCustomStyleSheet::~TqcCustomStyleSheet()
{
    // Each call takes the user out of FUsers, so the loop ends. It has to run while FStyles is
    // still there, because SetStyleSheet collects the indexes from it.
    while (!FUsers.empty()) {
        FUsers.back()->SetStyleSheet(nullptr);
    }
    SetStyleRepository(nullptr);
    FStyles.reset();
}

TqcCustomStyles *TqcCustomStyleSheet::Styles() const
{
    // Not made by the constructor, where a descendant's GetStylesClass cannot answer yet.
    if (FStyles == nullptr) {
        auto *self = const_cast<TqcCustomStyleSheet *>(this);
        FStyles.reset(GetStylesClass().Create(self));
        // Set after creation, since the class reference passes just the owner to the constructor;
        // without it changes in this set would not reach the sheet's users.
        FStyles->FOwnerStyleSheet = self;
    }
    return FStyles.get();
}

TqcCustomStylesClass TqcCustomStyleSheet::GetStylesClass() const
{
    return TqcCustomStylesClass::Of<TqcCustomStyles>();
}

QString TqcCustomStyleSheet::GetCaption() const
{
    return FCaption.isEmpty() ? Name() : FCaption;
}

void TqcCustomStyleSheet::SetCaption(const QString &Value)
{
    // Stored empty, a caption that matches the name goes on following the name when the component
    // is renamed.
    FCaption = Value.compare(Name(), Qt::CaseInsensitive) == 0 ? QString() : Value;
}

void TqcCustomStyleSheet::Assign(TPersistent *Source)
{
    if (auto *sheet = dynamic_cast<TqcCustomStyleSheet *>(Source)) {
        SetCaption(sheet->GetCaption());
        Styles()->Assign(sheet->Styles());
        return;
    }
    TqcComponent::Assign(Source);
}

void TqcCustomStyleSheet::SetStyleRepository(TqcStyleRepository *Value)
{
    if (FStyleRepository == Value) {
        return;
    }
    if (FStyleRepository != nullptr) {
        std::erase(FStyleRepository->FStyleSheets, this);
    }
    FStyleRepository = Value;
    if (FStyleRepository != nullptr) {
        FStyleRepository->FStyleSheets.push_back(this);
    }
}

void TqcCustomStyleSheet::DoStyleChanged(Integer AIndex)
{
    // Copied because a user may switch to another sheet while it is told, which edits FUsers.
    const std::vector<TqcCustomStyles *> users = FUsers;
    for (TqcCustomStyles *user : users) {
        user->DoChanged(AIndex);
    }
    RefreshFakeLinks();
}

// TqcStyleRepository

TqcStyleRepository::TqcStyleRepository(TComponent *AOwner)
    : TComponent(AOwner)
{}

TqcStyleRepository::~TqcStyleRepository()
{
    // Freeing a style removes it from FItems through its destructor. Styles created with another
    // owner are freed here too, as long as they are still listed.
    while (!FItems.empty()) {
        FItems.back()->Free();
    }
    while (!FStyleSheets.empty()) {
        FStyleSheets.back()->Free();
    }
}

TqcCustomStyle *TqcStyleRepository::CreateItemEx(TqcCustomStyleClass AStyleClass,
                                                 TComponent *AOwner)
{
    TqcCustomStyle *style = AStyleClass.Create(AOwner);
    style->SetStyleRepository(this);
    return style;
}

TqcCustomStyleSheet *TqcStyleRepository::CreateStyleSheetEx(TqcCustomStyleSheetClass ASheetClass,
                                                            TComponent *AOwner)
{
    TqcCustomStyleSheet *sheet = ASheetClass.Create(AOwner);
    sheet->SetStyleRepository(this);
    return sheet;
}

Integer TqcStyleRepository::ScaleValue(Integer AValue) const
{
    return ScaleValueFor(AValue, GetScreenPixelsPerInch(0));
}

Integer TqcStyleRepository::ScaleValueFor(Integer AValue, Integer AScreenPixelsPerInch) const
{
    // A stored resolution of 0 means none was given, and it must not reach the division below.
    if (!FScalable || FPixelsPerInch == 0 || FPixelsPerInch == AScreenPixelsPerInch) {
        return AValue;
    }
    // A value of 12 stored at 96 pixels per inch becomes 12 * 144 / 96 = 18 on a screen with 144.
    return MulDiv(AValue, AScreenPixelsPerInch, FPixelsPerInch);
}

void TqcStyleRepository::GetChildren(const std::function<void(TComponent *)> &AProc,
                                     TComponent *ARoot) const
{
    for (TqcCustomStyle *style : FItems) {
        // Items of the repository that belong to some other owner are passed over, so they are not
        // reported under this root.
        if (style->Owner() == ARoot) {
            AProc(style);
        }
    }
    for (TqcCustomStyleSheet *sheet : FStyleSheets) {
        if (sheet->Owner() == ARoot) {
            AProc(sheet);
        }
    }
}
