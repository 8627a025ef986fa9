#include "ui/bars/toolbars/toolbar_fading.h"

#include "platform/win/gdi/device_context.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/graphics/bitmaps.h"

namespace {

IqxBarPainterFadeSupport *FadeSupportOf(const TqxBarControl *AControl)
{
    return dynamic_cast<IqxBarPainterFadeSupport *>(AControl->GetPainter());
}

/// The normal and hot pictures of an element at R (moved to the origin), painted by APaint.
template<class TPaint>
void MakeFadeImages(IqxBarPainterFadeSupport *ASupport,
                    const TRect &R,
                    TPaint APaint,
                    TBitmap *&ANormal,
                    TBitmap *&AHot)
{
    const TRect origin{0, 0, R.Width(), R.Height()};
    if (origin.IsEmpty()) {
        return;
    }
    auto *normal = new TqcBitmap32(origin);
    auto *hot = new TqcBitmap32(origin);
    APaint(normal->Canvas()->Handle(), false, origin);
    APaint(hot->Canvas()->Handle(), true, origin);
    if (ASupport->FadeImagesOpaque()) {
        normal->MakeOpaque();
        hot->MakeOpaque();
    }
    ANormal = normal;
    AHot = hot;
}

} // namespace

bool IsMarkFadingAllowed(const TqxBarControl *AControl)
{
    TqxBarPainter *painter = AControl->GetPainter();
    return painter != nullptr && painter->SupportsFading() && GetFader() != nullptr;
}

// --- mark ---

TqxBarControlMarkFadingHelper::TqxBarControlMarkFadingHelper(TqxBarControl *AOwner)
    : FOwner(AOwner)
{}

TqxBarControlMarkFadingHelper::~TqxBarControlMarkFadingHelper()
{
    // No frame may arrive for a window that is gone. A helper that is not fading has no
    // element (and the process-wide fader is not made for it).
    if (!IsIdle()) {
        GetFader()->RemoveElement(this, true);
    }
}

bool TqxBarControlMarkFadingHelper::AllowsFading()
{
    return IsMarkFadingAllowed(FOwner) && FOwner->IsMarkVisible() && FOwner->GetMarkState() != 2;
}

void TqxBarControlMarkFadingHelper::RepaintFadeFrame()
{
    // The window knows where its mark lies, docked or in a floating caption.
    FOwner->RepaintMark();
}

void TqxBarControlMarkFadingHelper::GetFadeImages(
    TBitmap *&AFadeOutImage, TBitmap *&AFadeInImage, Integer &, Integer &, Integer &, Integer &)
{
    IqxBarPainterFadeSupport *support = FadeSupportOf(FOwner);
    if (support == nullptr) {
        return;
    }
    // The images fill the rectangle the mark is painted into, a look's part of the frame too.
    const TRect mark = FOwner->GetMarkRect();
    MakeFadeImages(
        support,
        mark,
        [&](HDC DC, bool AHot, const TRect &R) {
            support->DrawMarkFadeBackground(FOwner, DC, AHot ? 1 : 0, R);
        },
        AFadeOutImage,
        AFadeInImage);
}

// --- MDI buttons ---

TqxBarControlMDIButtonFadingHelper::TqxBarControlMDIButtonFadingHelper(TqxBarControl *AOwner,
                                                                       Byte AIndex)
    : FIndex(AIndex)
    , FOwner(AOwner)
{}

TqxBarControlMDIButtonFadingHelper::~TqxBarControlMDIButtonFadingHelper()
{
    if (!IsIdle()) {
        GetFader()->RemoveElement(this, true);
    }
}

TRect TqxBarControlMDIButtonFadingHelper::ButtonRect() const
{
    return FOwner->HasMDIOrCloseButtons() ? FOwner->GetMDIButtonRect(FIndex) : TRect{};
}

bool TqxBarControlMDIButtonFadingHelper::AllowsFading()
{
    return IsMarkFadingAllowed(FOwner) && FOwner->HasMDIOrCloseButtons();
}

void TqxBarControlMDIButtonFadingHelper::RepaintFadeFrame()
{
    if (FOwner->HandleAllocated()) {
        const TRect r = ButtonRect();
        InvalidateRect(FOwner->Handle(), &r, 1);
    }
}

void TqxBarControlMDIButtonFadingHelper::GetFadeImages(
    TBitmap *&AFadeOutImage, TBitmap *&AFadeInImage, Integer &, Integer &, Integer &, Integer &)
{
    IqxBarPainterFadeSupport *support = FadeSupportOf(FOwner);
    TqxBarPainter *painter = FOwner->GetPainter();
    if (support == nullptr || painter == nullptr) {
        return;
    }
    MakeFadeImages(
        support,
        ButtonRect(),
        [&](HDC DC, bool AHot, const TRect &R) {
            painter->DrawMDIButton(FOwner, DC, FIndex, AHot ? 2 : 0, R);
        },
        AFadeOutImage,
        AFadeInImage);
}

void TqxBarControlMDIButtonFadingHelper::FadeIn()
{
    if (AllowsFading()) {
        GetFader()->FadeIn(this);
    }
}

void TqxBarControlMDIButtonFadingHelper::FadeOut()
{
    if (AllowsFading()) {
        GetFader()->FadeOut(this);
    }
}
