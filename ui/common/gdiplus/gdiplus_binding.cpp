/*
 * Starts GDI+ on first need, shuts it down, and converts colours and rectangles for it. One static
 * binding record holds the startup state, the hooks and the PNG encoder id; shutting down resets
 * it, so the next request starts afresh. The units loader runs start procedures at registration
 * and end procedures in reverse, so the library's own unit should be registered before the units
 * that rely on it.
 */
#include "ui/common/gdiplus/gdiplus_binding.h"

#include "platform/fw/exceptions.h"
#include "platform/win/colors.h"
#include "ui/common/gdiplus/gdiplus_unit.h"

#include <algorithm>

namespace {

// Bound says that a start was tried, Available that it worked. Both are needed to remember a
// failure.
struct TBinding
{
    bool Bound = false;
    bool Available = false;
    std::uintptr_t StartupToken = 0;
    std::uintptr_t HookToken = 0;
    GdiplusStartupOutput Hooks;
    CLSID PngEncoder;
};

TBinding &Binding()
{
    static TBinding binding;
    return binding;
}

bool gUnitsInitialized = false;
// Owned here and freed by FinalizeGdiPlusUnit, never by static destruction.
TqxUnitsLoader *gLoader = nullptr;

void MarkGdiPlusNotBound()
{
    TBinding &b = Binding();
    if (!b.Available) {
        b.Bound = false; // a binding that failed earlier is tried again at the next need
    }
}

} // namespace

bool IsGdiPlusAvailable()
{
    TBinding &b = Binding();
    if (b.Bound) {
        return b.Available;
    }
    // Set before the attempt, so a failure is remembered and not retried at each call;
    // MarkGdiPlusNotBound allows another try.
    b.Bound = true;
    b.Available = GdiPlusAvailable();
    if (!b.Available) {
        return false;
    }
    GdiplusStartupInput input;
    // Without its background thread GDI+ hands back hook functions, which the program has to call
    // itself after startup and before shutdown.
    input.SuppressBackgroundThread = 1;
    if (GdiplusStartup(&b.StartupToken, &input, &b.Hooks) != Ok
        || (b.Hooks.NotificationHook != nullptr && b.Hooks.NotificationHook(&b.HookToken) != Ok)) {
        b.Available = false;
        b.Hooks = GdiplusStartupOutput{};
    }
    return b.Available;
}

void FinalizeGdiPlus()
{
    TBinding &b = Binding();
    if (b.Available) {
        if (b.Hooks.NotificationUnhook != nullptr) {
            b.Hooks.NotificationUnhook(b.HookToken);
        }
        GdiplusShutdown(b.StartupToken);
    }
    // Also forgets the PNG encoder id, which must be looked up again after a restart.
    b = TBinding{};
}

// TqxUnitsLoader

TqxUnitsLoader::~TqxUnitsLoader()
{
    RunFinalization();
}

void TqxUnitsLoader::RegisterUnit(TqxUnitProc AInitProc, TqxUnitProc AFinalProc)
{
    // A program starts its units at once; only a library would queue them.
    gUnitsInitialized = true;
    if (AInitProc != nullptr) {
        AInitProc();
    }
    if (AFinalProc != nullptr) {
        FFinalizeList.push_back(AFinalProc);
    }
}

void TqxUnitsLoader::UnregisterUnit(TqxUnitProc AFinalProc)
{
    const auto it = std::find(FFinalizeList.begin(), FFinalizeList.end(), AFinalProc);
    if (it == FFinalizeList.end()) {
        return;
    }
    // Taken out before it is called, so RunFinalization will not run it a second time.
    FFinalizeList.erase(it);
    AFinalProc();
}

void TqxUnitsLoader::RunFinalization()
{
    if (gUnitsInitialized) {
        // Walks a copy, since an end procedure may change the list through UnregisterUnit. Units
        // registered as A, B end as B, A, so B can still use A while it ends.
        const std::vector<TqxUnitProc> procs = FFinalizeList;
        for (auto it = procs.rbegin(); it != procs.rend(); ++it) {
            (*it)();
        }
    }
    gUnitsInitialized = false;
    FFinalizeList.clear();
}

TqxUnitsLoader *GetUnitsLoader()
{
    if (gLoader == nullptr) {
        gLoader = new TqxUnitsLoader;
    }
    return gLoader;
}

void InitializeGdiPlusUnit()
{
    GetUnitsLoader()->RegisterUnit(&MarkGdiPlusNotBound, &FinalizeGdiPlus);
}

void FinalizeGdiPlusUnit()
{
    // A program ends its units here; only a library would have to end them before it is freed.
    delete gLoader;
    // Cleared only after the delete, so an end procedure that calls GetUnitsLoader meanwhile does
    // not create a second loader.
    gLoader = nullptr;
}

// Conversions

ARGB ColorToGpColor(TColor AColor, Byte AAlpha)
{
    if (AColor == clNone) {
        return 0;
    }
    // TColor keeps red in the lowest byte and ARGB keeps blue there, so the two swap places:
    // 0x000000FF (red) with alpha 255 becomes 0xFFFF0000.
    const auto rgb = static_cast<ARGB>(ColorToRGB(AColor));
    const ARGB red = rgb & 0xFF;
    const ARGB green = (rgb >> 8) & 0xFF;
    const ARGB blue = (rgb >> 16) & 0xFF;
    return (static_cast<ARGB>(AAlpha) << 24) | (red << 16) | (green << 8) | blue;
}

GpRect RectToGpRect(const TRect &R)
{
    return MakeGpRect(R.Left, R.Top, R.Width(), R.Height());
}

GpRect MakeGpRect(Integer X, Integer Y, Integer AWidth, Integer AHeight)
{
    GpRect r;
    r.X = X;
    r.Y = Y;
    r.Width = AWidth;
    r.Height = AHeight;
    return r;
}

bool FillGradientRectGp(
    GpGraphics *AGraphics, const TRect &R, ARGB AColor1, ARGB AColor2, LinearGradientMode AMode)
{
    const GpRect rect = RectToGpRect(R);
    GpLineGradient *brush = nullptr;
    GdipCreateLineBrushFromRectI(&rect, AColor1, AColor2, AMode, WrapModeTile, &brush);
    GdipFillRectangleI(AGraphics, brush, rect.X, rect.Y, rect.Width, rect.Height);
    return IsGpStatusOk(GdipDeleteBrush(brush));
}

Integer GetGpEncoderClsid(const QString &AMimeType, CLSID &AClsid)
{
    if (!IsGdiPlusAvailable()) {
        return 1;
    }
    UINT count = 0;
    UINT size = 0;
    GdipGetImageEncodersSize(&count, &size);
    if (size == 0 || count == 0) {
        return 1;
    }
    std::vector<ImageCodecInfo> encoders(count);
    if (GdipGetImageEncoders(count, size, encoders.data()) != Ok) {
        return 1;
    }
    // AClsid is written only on a match; otherwise the caller's value stays as it was.
    for (const ImageCodecInfo &encoder : encoders) {
        if (encoder.MimeType.compare(AMimeType, Qt::CaseInsensitive) == 0) {
            AClsid = encoder.Clsid;
            return 0;
        }
    }
    return 1;
}

void InitPngEncoderClsid()
{
    TBinding &b = Binding();
    // An empty id means not found yet, so a failed lookup is repeated at the next call.
    if (b.PngEncoder == CLSID{}) {
        GetGpEncoderClsid(QStringLiteral("image/png"), b.PngEncoder);
    }
}

const CLSID &PngEncoderClsid()
{
    // Empty until InitPngEncoderClsid has succeeded, so call that first.
    return Binding().PngEncoder;
}
