#pragma once

// The binding to the second graphics library (GDI+), started on first need and shut down with
// the program, the loader that runs the start and end procedures of the units that use it, and
// the conversions between our rectangles and colours and the library's.

#include "platform/win/gdi/gdiplus.h"
#include "platform/win/types.h"

#include <vector>

/// Binds and starts the library on the first call; whether it can be used.
bool IsGdiPlusAvailable();
/// Shuts the library down (it is started again on the next need).
void FinalizeGdiPlus();

using TqxUnitProc = void (*)();

/// Runs the start procedures of the units that use the library and, at the end, their end
/// procedures in reverse order. In a program start procedures run at once.
class TqxUnitsLoader
{
public:
    TqxUnitsLoader() = default;
    ~TqxUnitsLoader();
    TqxUnitsLoader(const TqxUnitsLoader &) = delete;
    TqxUnitsLoader &operator=(const TqxUnitsLoader &) = delete;

    void RegisterUnit(TqxUnitProc AInitProc, TqxUnitProc AFinalProc);
    /// Removes an end procedure and runs it when it was registered.
    void UnregisterUnit(TqxUnitProc AFinalProc);
    void RunFinalization();

private:
    std::vector<TqxUnitProc> FFinalizeList;
};

TqxUnitsLoader *GetUnitsLoader();

/// clNone is transparent (0); otherwise alpha, red, green, blue from the top byte down.
ARGB ColorToGpColor(TColor AColor, Byte AAlpha = 255);
GpRect RectToGpRect(const TRect &R);
GpRect MakeGpRect(Integer X, Integer Y, Integer AWidth, Integer AHeight);
inline bool IsGpStatusOk(GpStatus AStatus)
{
    return AStatus == Ok;
}
/// Fills the rectangle with a linear gradient (tiled); whether the brush could be deleted.
bool FillGradientRectGp(
    GpGraphics *AGraphics, const TRect &R, ARGB AColor1, ARGB AColor2, LinearGradientMode AMode);
/// The class id of the encoder of a MIME type: 0 when found, 1 otherwise.
Integer GetGpEncoderClsid(const QString &AMimeType, CLSID &AClsid);
/// Looks up the PNG encoder once.
void InitPngEncoderClsid();
const CLSID &PngEncoderClsid();
