/*
 * Gives both views one default colour scheme and the helper that turns a scheme into a skin name.
 * The scheme lives in a single function-local string: the helper's SetSkinName writes it and the
 * painters' GetDefaultColorSchemeName reads it. The explorer bar painter also makes the skinned
 * scroll bar, passes skin changes on to it and cuts its link on destruction.
 */
#include "ui/navbar/views/office12_views.h"

#include "ui/common/core/object_links.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/office12_scroll_bar.h"

#include <array>

namespace {

// GetSchemeName hands these out by position, and the text becomes the end of the skin name, so a
// changed spelling looks up a different skin.
const std::array<const char *, 3> SchemeNames = {"Blue", "Black", "Silver"};

// Built at the first call, so it can be used whatever the order in which other files' statics are
// initialised.
TqxSkinName &DefaultScheme()
{
    static TqxSkinName name;
    return name;
}

} // namespace

TqxSkinName TqxNavBarOffice12PainterHelper::GetFullSkinName() const
{
    return QStringLiteral("Office12_") + GetSkinName();
}

Integer TqxNavBarOffice12PainterHelper::GetSchemeCount() const
{
    return Integer(SchemeNames.size());
}

TqxSkinName TqxNavBarOffice12PainterHelper::GetSchemeName(Integer AIndex) const
{
    // Valid indexes are 0 to 2; -1 or 3 gives an empty name instead of a read outside the array.
    return AIndex >= 0 && AIndex < GetSchemeCount()
               ? QString::fromLatin1(SchemeNames[std::size_t(AIndex)])
               : TqxSkinName();
}

void TqxNavBarOffice12PainterHelper::SetSkinName(const TqxSkinName &AName)
{
    TqxNavBarSkinBasedPainterHelper::SetSkinName(AName);
    DefaultScheme() = AName;
}

// --- view 17 ---

TqxNavBarOffice12NavPanePainter::TqxNavBarOffice12NavPanePainter(TqxNavBarBase *ANavBar)
    : TqxNavBarSkinBasedNavPanePainter(ANavBar)
{
    // The scheme is the default of the moment the painter is made.
    PainterHelper();
}

void TqxNavBarOffice12NavPanePainter::Assign(TPersistent *Source)
{
    if (auto *source = dynamic_cast<TqxNavBarOffice12NavPanePainter *>(Source)) {
        SetColorSchemeName(source->GetColorSchemeName());
    } else {
        TqxNavBarSkinBasedNavPanePainter::Assign(Source);
    }
}

TqxSkinName TqxNavBarOffice12NavPanePainter::GetDefaultColorSchemeName() const
{
    return DefaultScheme();
}

std::unique_ptr<TqxNavBarSkinBasedPainterHelper>
TqxNavBarOffice12NavPanePainter::CreatePainterHelper(const TqxSkinName &ASkinName)
{
    return std::make_unique<TqxNavBarOffice12PainterHelper>(ASkinName);
}

// --- view 18 ---

TqxNavBarOffice12ExplorerBarPainter::TqxNavBarOffice12ExplorerBarPainter(TqxNavBarBase *ANavBar)
    : TqxNavBarSkinBasedExplorerBarPainter(ANavBar)
{
    // Called here and not left to the base constructor, because the overrides that choose the
    // default scheme and the helper class answer only once this class is under construction.
    PainterHelper();
}

TqxNavBarOffice12ExplorerBarPainter::~TqxNavBarOffice12ExplorerBarPainter()
{
    // This makes NavBarPainter answer null in a scroll bar that outlives the painter, where a
    // plain pointer would be left dangling.
    InvalidateObjectLinks(this);
}

void TqxNavBarOffice12ExplorerBarPainter::Assign(TPersistent *Source)
{
    if (auto *source = dynamic_cast<TqxNavBarOffice12ExplorerBarPainter *>(Source)) {
        SetColorSchemeName(source->GetColorSchemeName());
    } else {
        TqxNavBarSkinBasedExplorerBarPainter::Assign(Source);
    }
}

TqxSkinName TqxNavBarOffice12ExplorerBarPainter::GetDefaultColorSchemeName() const
{
    return DefaultScheme();
}

std::unique_ptr<TqxNavBarSkinBasedPainterHelper>
TqxNavBarOffice12ExplorerBarPainter::CreatePainterHelper(const TqxSkinName &ASkinName)
{
    return std::make_unique<TqxNavBarOffice12PainterHelper>(ASkinName);
}

bool TqxNavBarOffice12ExplorerBarPainter::UsesGroupHeaderOffsets(TqxNavBarGroupViewInfo *AGroupInfo)
{
    TqxNavBarViewInfo *info = ViewInfo();
    // The count is tested first so that index 0 is not asked for when there are no groups.
    return info->GetGroupViewInfoCount() > 0 && info->GetGroupViewInfo(0) == AGroupInfo;
}

TqcControlScrollBar *TqxNavBarOffice12ExplorerBarPainter::CreateScrollBar()
{
    // Passing this painter sets the link that CanDrawScrollBar and PainterHelperChanged compare
    // with later.
    return new TqxNavBarqcOffice12ScrollBar(this);
}

TClass TqxNavBarOffice12ExplorerBarPainter::GetScrollBarClass() const
{
    return TqxNavBarqcOffice12ScrollBar::StaticClass();
}

bool TqxNavBarOffice12ExplorerBarPainter::CanDrawScrollBar(const TqcScrollBar *ABar) const
{
    auto *bar = dynamic_cast<const TqxNavBarqcOffice12ScrollBar *>(ABar);
    // A bar of another class is accepted as it is. One of this class is refused when it is linked
    // to a different painter or its painter is gone.
    return bar == nullptr || bar->NavBarPainter() == this;
}

void TqxNavBarOffice12ExplorerBarPainter::PainterHelperChanged()
{
    TqxNavBarSkinBasedExplorerBarPainter::PainterHelperChanged();
    auto *bar = dynamic_cast<TqxNavBarqcOffice12ScrollBar *>(NavBar()->VScrollBar());
    // A missing bar and a bar of another class both come out of the cast as null.
    if (bar != nullptr && bar->NavBarPainter() == this) {
        bar->SkinChanged();
    }
}

// The string starts out empty, so a painter made before this call, with no scheme chosen yet,
// would get an empty default name.
void ResetOffice12DefaultScheme()
{
    DefaultScheme() = QStringLiteral("Blue");
}

void ClearOffice12DefaultScheme()
{
    DefaultScheme().clear();
}
