#pragma once

// Cross-fading of hot-tracked elements: one process-wide fader blends, frame by frame, between an
// element's normal and hot pictures and asks the element to repaint; the element draws the
// current frame through the data it was given. At most ten animations run at a time.

#include "platform/fw/object.h"
#include "ui/common/gdiplus/gdiplus_classes.h"

#include <memory>
#include <vector>

class TBitmap;
class TqcTimer;
class TqxFader;

/// What a fading element draws its frames with.
class IqxFadingElementData
{
public:
    virtual ~IqxFadingElementData() = default;
    /// Draws the current frame; false when there is none.
    virtual bool DrawFrame(HDC DC, const TRect &R) = 0;
    virtual bool GetFrameImage(const TqxGPImage *&AImage) = 0;
};

/// An element that can fade.
class IqxFadingObject
{
public:
    virtual ~IqxFadingObject() = default;
    virtual bool AllowsFading() = 0;
    /// A new frame is ready.
    virtual void RepaintFadeFrame() = 0;
    virtual void AttachFading(IqxFadingElementData *AData) = 0;
    virtual void DetachFading() = 0;
    /// The two pictures (new bitmaps, freed by the fader) and the timing; the timing arrives with
    /// the defaults.
    virtual void GetFadeImages(TBitmap *&AFadeOutImage,
                               TBitmap *&AFadeInImage,
                               Integer &AFadeOutDelay,
                               Integer &AFadeOutFrameCount,
                               Integer &AFadeInDelay,
                               Integer &AFadeInFrameCount)
        = 0;
};

enum TqxFadingDirection : Byte { fdIn, fdOut };
/// 0 follow the system's menu animation setting, 1 always, 2 never.
enum TqxFadingMode : Byte { fmSystem, fmAlways, fmNever };

inline constexpr Integer qxFadeInFrameCount = 4;
inline constexpr Integer qxFadeInDelay = 15;
inline constexpr Integer qxFadeOutFrameCount = 12;
inline constexpr Integer qxFadeOutDelay = 20;

class TqxFadingElement : public IqxFadingElementData
{
public:
    TqxFadingElement(TqxFader *AFader,
                     IqxFadingObject *AObject,
                     TBitmap *AFadeOutImage,
                     TBitmap *AFadeInImage,
                     Integer AFadeOutDelay,
                     Integer AFadeOutFrameCount,
                     Integer AFadeInDelay,
                     Integer AFadeInFrameCount,
                     TqxFadingDirection ADirection);
    ~TqxFadingElement() override;
    TqxFadingElement(const TqxFadingElement &) = delete;
    TqxFadingElement &operator=(const TqxFadingElement &) = delete;

    IqxFadingObject *Object() const { return FObject; }
    TqxFadingDirection Direction() const { return FDirection; }
    Integer Stage() const { return FStage; }
    /// Turns to the other direction, continuing from the matching stage.
    void SetDirection(TqxFadingDirection Value);
    /// One timer tick; false when the element has finished (the fader then frees it).
    bool Step();
    /// Shows the end picture of the direction (before the element goes).
    void ShowFinalFrame();

    bool DrawFrame(HDC DC, const TRect &R) override;
    bool GetFrameImage(const TqxGPImage *&AImage) override;

private:
    void SetWorkImage(std::unique_ptr<TqxGPImage> AImage, bool ARepaint);
    void UpdateDelayCount();

    Integer FFadeInFrameCount;
    Integer FFadeInDelay;
    std::unique_ptr<TqxGPImage> FFadeInImage;
    Integer FFadeOutFrameCount;
    Integer FFadeOutDelay;
    std::unique_ptr<TqxGPImage> FFadeOutImage;
    Integer FDelayCount = 1;
    Integer FDelayIndex = 0;
    IqxFadingObject *FObject;
    std::unique_ptr<TqxGPImage> FWorkImage;
    TqxFader *FFader;
    Integer FStage = 0;
    TqxFadingDirection FDirection;
};

class TqxFader
{
public:
    TqxFader();
    ~TqxFader();
    TqxFader(const TqxFader &) = delete;
    TqxFader &operator=(const TqxFader &) = delete;

    void FadeIn(IqxFadingObject *AObject) { Fade(AObject, fdIn); }
    void FadeOut(IqxFadingObject *AObject) { Fade(AObject, fdOut); }
    void Fade(IqxFadingObject *AObject, TqxFadingDirection ADirection);
    /// Frees the object's element (showing its end picture) when it has one.
    void RemoveElement(IqxFadingObject *AObject, bool AImmediately = true);
    void Clear();
    bool CanFade() const;
    TqxFadingElement *FindElement(IqxFadingObject *AObject) const;
    Integer ElementCount() const { return static_cast<Integer>(FElements.size()); }
    TqxFadingMode Mode() const { return FMode; }
    void SetMode(TqxFadingMode Value) { FMode = Value; }
    bool TimerRunning() const;

private:
    void TimerTick(TObject *Sender);
    void FreeElement(TqxFadingElement *AElement);
    void UpdateTimer();

    std::vector<std::unique_ptr<TqxFadingElement>> FElements;
    Integer FMaxAnimationCount = 10;
    TqxFadingMode FMode = fmSystem;
    TOwnedPtr<TqcTimer> FTimer;
};

/// The process-wide fader (made on first use).
TqxFader *GetFader();
void FinalizeFader();

/// The base of the fading helpers of elements: keeps the data attached while fading runs.
class TqxFadingObjectHelper : public IqxFadingObject
{
public:
    bool AllowsFading() override { return false; }
    void RepaintFadeFrame() override {}
    void AttachFading(IqxFadingElementData *AData) override { FData = AData; }
    void DetachFading() override { FData = nullptr; }
    void GetFadeImages(TBitmap *&, TBitmap *&, Integer &, Integer &, Integer &, Integer &) override
    {}

    /// No fading runs: draw the element normally.
    bool IsIdle() const { return FData == nullptr; }
    bool DrawFadeFrame(HDC DC, const TRect &R);

private:
    IqxFadingElementData *FData = nullptr;
};
