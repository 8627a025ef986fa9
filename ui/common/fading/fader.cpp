/*
 * Cross-fades between two pictures of an object, driven by one timer shared by all running fades.
 * Fade creates an element or turns a running one round; each tick steps the elements, and a step
 * that is due blends a new work image and asks the object to repaint, which then draws through the
 * data attached to it. A finished element shows its exact end picture, leaves the list and is
 * detached from its object. The timer runs only while the list holds elements.
 */
#include "ui/common/fading/fader.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/arithmetic.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/windows/message_windows.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr Integer MaxFrameCount = 32;
constexpr Integer MinFrameDelay = 10;
constexpr Integer MaxFrameDelay = 300;
constexpr Cardinal FaderInterval = 10;

TqxFader *gFader = nullptr;

Integer CheckedFrameCount(Integer ACount, Integer ADefault)
{
    // Zero or a negative count means the default, and a large one is capped: 0 gives ADefault, 100
    // gives 32.
    return ACount > 0 ? std::min(ACount, MaxFrameCount) : ADefault;
}

Integer CheckedDelay(Integer ADelay, Integer ADefault)
{
    // A delay that is too short falls back to the default and is not raised to the minimum: 5
    // gives ADefault, 500 gives 300.
    return ADelay >= MinFrameDelay ? std::min(ADelay, MaxFrameDelay) : ADefault;
}

/// A picture as an image with its pixels; pixels of 32-bit pictures that are not black but fully
/// transparent are made opaque (pictures drawn without alpha).
std::unique_ptr<TqxGPImage> ImageOf(TBitmap *ABitmap)
{
    TRGBColors read;
    GetBitmapPixels(ABitmap, true, read);
    auto pixels = std::make_shared<TqxRGBColors>(read.begin(), read.end());
    const bool alpha = ABitmap->PixelFormat() == pf32bit;
    if (alpha) {
        for (std::uint32_t &pixel : *pixels) {
            // 0x00FF0000 becomes 0xFFFF0000, while 0x00000000 stays fully transparent.
            if ((pixel & 0x00FFFFFF) != 0 && (pixel >> 24) == 0) {
                pixel |= 0xFF000000u;
            }
        }
    }
    return TqxGPImage::CreateFromPixels(ABitmap->Width(), ABitmap->Height(), pixels, alpha);
}

} // namespace

// TqxFadingElement

TqxFadingElement::TqxFadingElement(TqxFader *AFader,
                                   IqxFadingObject *AObject,
                                   TBitmap *AFadeOutImage,
                                   TBitmap *AFadeInImage,
                                   Integer AFadeOutDelay,
                                   Integer AFadeOutFrameCount,
                                   Integer AFadeInDelay,
                                   Integer AFadeInFrameCount,
                                   TqxFadingDirection ADirection)
    : FFadeInFrameCount(CheckedFrameCount(AFadeInFrameCount, qxFadeInFrameCount))
    , FFadeInDelay(CheckedDelay(AFadeInDelay, qxFadeInDelay))
    , FFadeInImage(ImageOf(AFadeInImage))
    , FFadeOutFrameCount(CheckedFrameCount(AFadeOutFrameCount, qxFadeOutFrameCount))
    , FFadeOutDelay(CheckedDelay(AFadeOutDelay, qxFadeOutDelay))
    , FFadeOutImage(ImageOf(AFadeOutImage))
    , FObject(AObject)
    , FFader(AFader)
    , FDirection(ADirection)
{
    UpdateDelayCount();
    // Attach before the first work image is set, because that asks for a repaint and the object
    // needs the data to draw it. This repaint comes before the fader has the element in its list,
    // so FindElement does not see it yet.
    FObject->AttachFading(this);
    const TqxGPImage *start = FDirection == fdIn ? FFadeOutImage.get() : FFadeInImage.get();
    SetWorkImage(start->Clone(), true);
}

TqxFadingElement::~TqxFadingElement() = default;

void TqxFadingElement::UpdateDelayCount()
{
    const Integer delay = FDirection == fdIn ? FFadeInDelay : FFadeOutDelay;
    // Timer ticks per frame, at 10 ms a tick as in FaderInterval: a delay of 20 gives 2, and 15 is
    // cut down to 1. At least 1, since Step divides by it.
    FDelayCount = std::max(delay / 10, 1);
}

void TqxFadingElement::SetWorkImage(std::unique_ptr<TqxGPImage> AImage, bool ARepaint)
{
    FWorkImage = std::move(AImage);
    // Blend returns null for pictures of different sizes. No repaint is asked for then, and
    // DrawFrame reports false until an image is set again.
    if (ARepaint && FWorkImage != nullptr) {
        FObject->RepaintFadeFrame();
    }
}

void TqxFadingElement::SetDirection(TqxFadingDirection Value)
{
    if (Value == FDirection) {
        return;
    }
    // The share still to go in the old direction becomes the stage in the new one, so the picture
    // hardly jumps. Turning at stage 6 of 12 while fading out gives (1 - 6/13) * 4 = 2.15, so
    // stage 2 of 4; the alpha moves from 129 to 128.
    const double stage = FStage;
    if (FDirection == fdOut) {
        FStage = static_cast<Integer>(
            std::nearbyint((1 - stage / (FFadeOutFrameCount + 1)) * FFadeInFrameCount));
    } else {
        FStage = static_cast<Integer>(
            std::nearbyint((1 - stage / (FFadeInFrameCount + 1)) * FFadeOutFrameCount));
    }
    FDirection = Value;
    UpdateDelayCount();
}

bool TqxFadingElement::Step()
{
    // With a delay count of 2 the index runs 1, 0, 1, 0, so every second tick makes a frame and
    // the others only report that the fade goes on.
    FDelayIndex = (FDelayIndex + 1) % FDelayCount;
    if (FDelayIndex != 0) {
        return true;
    }
    const Integer count = FDirection == fdIn ? FFadeInFrameCount : FFadeOutFrameCount;
    // The end is noticed one frame delay after the last frame was made, so that frame stays
    // visible for its full time.
    if (FStage >= count) {
        return false;
    }
    ++FStage;
    // Alpha is the weight of the fade-in picture. Four frames in give 64, 128, 192 and 255 (256
    // capped). Twelve frames out go down by 21 each and stop at 3, not 0, which is why
    // ShowFinalFrame puts up the exact end picture.
    Integer alpha;
    if (FDirection == fdIn) {
        alpha = std::min(255, (256 / FFadeInFrameCount) * FStage);
    } else {
        alpha = std::max(0, 255 - (256 / FFadeOutFrameCount) * FStage);
    }
    SetWorkImage(FFadeOutImage->Blend(FFadeInImage.get(), static_cast<Byte>(alpha)), true);
    return true;
}

void TqxFadingElement::ShowFinalFrame()
{
    const TqxGPImage *final = FDirection == fdIn ? FFadeInImage.get() : FFadeOutImage.get();
    SetWorkImage(final->Clone(), true);
}

bool TqxFadingElement::DrawFrame(HDC DC, const TRect &R)
{
    if (FWorkImage == nullptr) {
        return false;
    }
    FWorkImage->DrawToDC(DC, R);
    return true;
}

bool TqxFadingElement::GetFrameImage(const TqxGPImage *&AImage)
{
    // The element keeps ownership, and the next frame replaces the image, so the pointer must not
    // be kept across a step.
    AImage = FWorkImage.get();
    return AImage != nullptr;
}

// TqxFader

TqxFader::TqxFader()
    : FTimer(new TqcTimer(nullptr))
{
    FTimer->SetEnabled(false);
    FTimer->SetInterval(FaderInterval);
    FTimer->SetOnTimer(TNotifyEvent([this](TObject *Sender) { TimerTick(Sender); }));
}

TqxFader::~TqxFader()
{
    // Frees the elements through FreeElement, so that each object is detached and keeps no pointer
    // to a dead element.
    Clear();
}

bool TqxFader::CanFade() const
{
    bool allowed = FMode == fmAlways;
    if (FMode == fmSystem) {
        // Stays 0 when the query fails, which then counts as animation switched off.
        BOOL animation = 0;
        SystemParametersInfo(SPI_GETMENUANIMATION, 0, &animation, 0);
        allowed = animation != 0;
    }
    if (!allowed || !IsGdiPlusAvailable()) {
        return false;
    }
    HDC screen = GetDC(nullptr);
    const Integer bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits > 16;
}

TqxFadingElement *TqxFader::FindElement(IqxFadingObject *AObject) const
{
    for (const auto &element : FElements) {
        if (element->Object() == AObject) {
            return element.get();
        }
    }
    return nullptr;
}

void TqxFader::Fade(IqxFadingObject *AObject, TqxFadingDirection ADirection)
{
    if (AObject == nullptr || !CanFade() || !AObject->AllowsFading()) {
        return;
    }
    // A running fade is turned round with the pictures it already has; GetFadeImages is not asked
    // again.
    if (TqxFadingElement *element = FindElement(AObject)) {
        element->SetDirection(ADirection);
        return;
    }
    TBitmap *normal = nullptr;
    TBitmap *hot = nullptr;
    Integer fadeOutDelay = qxFadeOutDelay;
    Integer fadeOutCount = qxFadeOutFrameCount;
    Integer fadeInDelay = qxFadeInDelay;
    Integer fadeInCount = qxFadeInFrameCount;
    AObject->GetFadeImages(normal, hot, fadeOutDelay, fadeOutCount, fadeInDelay, fadeInCount);
    // Owned at once, so that the early return below frees them too. The element copies the pixels,
    // so the bitmaps may go when this method ends.
    TOwnedPtr<TBitmap> normalOwner(normal);
    TOwnedPtr<TBitmap> hotOwner(hot);
    if (normal == nullptr || hot == nullptr || normal->Empty() || hot->Empty()) {
        return;
    }
    FElements.push_back(std::make_unique<TqxFadingElement>(this,
                                                           AObject,
                                                           normal,
                                                           hot,
                                                           fadeOutDelay,
                                                           fadeOutCount,
                                                           fadeInDelay,
                                                           fadeInCount,
                                                           ADirection));
    // New elements go to the back, so the front one is the oldest; it jumps to its end picture to
    // make room.
    while (static_cast<Integer>(FElements.size()) > FMaxAnimationCount) {
        FreeElement(FElements.front().get());
    }
    UpdateTimer();
}

void TqxFader::FreeElement(TqxFadingElement *AElement)
{
    // The repaint may call back into the fader and remove elements, so the search comes after it
    // and compares pointers only.
    AElement->ShowFinalFrame();
    auto it = std::find_if(FElements.begin(), FElements.end(), [AElement](const auto &e) {
        return e.get() == AElement;
    });
    if (it == FElements.end()) {
        return;
    }
    // Out of the list before DetachFading is called, so a call back into the fader no longer finds
    // the element, yet it stays alive until this method returns.
    std::unique_ptr<TqxFadingElement> owned = std::move(*it);
    FElements.erase(it);
    UpdateTimer();
    owned->Object()->DetachFading();
}

void TqxFader::RemoveElement(IqxFadingObject *AObject, bool)
{
    if (TqxFadingElement *element = FindElement(AObject)) {
        FreeElement(element);
    }
}

void TqxFader::Clear()
{
    while (!FElements.empty()) {
        FreeElement(FElements.back().get());
    }
}

void TqxFader::TimerTick(TObject *)
{
    // Runs backwards because FreeElement erases at the current index, which leaves the elements
    // still to be visited in their places.
    for (auto i = static_cast<Integer>(FElements.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<Integer>(FElements.size())) {
            continue; // a repaint removed elements
        }
        TqxFadingElement *element = FElements[static_cast<std::size_t>(i)].get();
        if (!element->Step()) {
            FreeElement(element);
        }
    }
}

void TqxFader::UpdateTimer()
{
    FTimer->SetEnabled(!FElements.empty());
}

bool TqxFader::TimerRunning() const
{
    return FTimer->Running();
}

TqxFader *GetFader()
{
    if (gFader == nullptr) {
        gFader = new TqxFader;
    }
    return gFader;
}

void FinalizeFader()
{
    delete gFader;
    // Cleared so that a later GetFader makes a new fader.
    gFader = nullptr;
}

bool TqxFadingObjectHelper::DrawFadeFrame(HDC DC, const TRect &R)
{
    // False without attached data or without a work image; the element then has to draw itself
    // normally.
    return FData != nullptr && FData->DrawFrame(DC, R);
}
