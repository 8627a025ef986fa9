// Text measuring and drawing on device contexts, word wrapping, ellipsis and font helpers.

#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/graphics/drawing.h"

#include <algorithm>

bool GetTextExtentOnDC(HDC DC, const QString &AText, TSize &ASize, Integer ACount)
{
    // A negative count means the whole text.
    return GetTextExtentPoint32(DC, AText, ACount < 0 ? Integer(AText.size()) : ACount, &ASize)
           != 0;
}

Integer DrawTextOnDC(HDC DC, const QString &AText, TRect &R, UINT AFormat, Integer ACount)
{
    return DrawText(DC, AText, ACount, &R, AFormat);
}

bool ExtTextOutOnDC(HDC DC,
                    const QString &AText,
                    const TPoint &P,
                    const TRect *AClip,
                    UINT AOptions,
                    Integer ACount)
{
    return ExtTextOut(DC, P.X, P.Y, AOptions, AClip, AText, ACount) != 0;
}

void InvalidateWindowRect(HWND AWindow, const TRect &R, bool AErase)
{
    InvalidateRect(AWindow, &R, AErase ? 1 : 0);
}

void InvalidateWindow(HWND AWindow, bool AErase)
{
    InvalidateRect(AWindow, nullptr, AErase ? 1 : 0);
}

// Measures on the shared screen canvas. A point size of 0 keeps the font's own size; a missing
// font or canvas gives a zero size.
TSize MeasureFontTextExtent(TFont *AFont, const QString &AText, Integer APointSize)
{
    TqcScreenCanvas *screen = GetScreenCanvas();
    if (screen == nullptr || AFont == nullptr) {
        return {};
    }
    // Works on a copy, so the new size does not reach the caller's font.
    TFont font;
    font.Assign(AFont);
    if (APointSize != 0) {
        font.SetSize(APointSize);
    }
    screen->SetFont(&font);
    const TSize size = screen->GetTextExtent(AText);
    screen->ReleaseHandle();
    return size;
}

Integer MeasureFontTextWidth(TFont *AFont, const QString &AText, Integer APointSize)
{
    return MeasureFontTextExtent(AFont, AText, APointSize).cx;
}

Integer MeasureFontTextHeight(TFont *AFont, const QString &AText, Integer APointSize)
{
    return MeasureFontTextExtent(AFont, AText, APointSize).cy;
}

// Finds by bisection about the narrowest width at which the wrapped text fits into ALineLimit
// lines, and returns the rectangle for it. A limit of 1 measures without wrapping.
void CalcTextRectForLines(
    HDC DC, const QString &AText, Integer ALineLimit, bool ASetBottom, TRect &R)
{
    R = {};
    if (ALineLimit == 1) {
        DrawText(DC, AText, -1, &R, DT_CALCRECT | DT_SINGLELINE);
        return;
    }
    constexpr UINT wrapFlags = DT_CALCRECT | DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK;
    TSize lineSize;
    GetTextExtentPoint32(DC, QStringLiteral("Wg"), 2, &lineSize);
    // A limit of zero or less means practically unlimited height. Otherwise 3 lines of 16 pixels
    // allow 48.
    const Integer allowed = ALineLimit <= 0 ? 32000 : ALineLimit * lineSize.cy;
    auto wrappedAt = [&](Integer width) {
        TRect r{0, 0, width, 0};
        DrawText(DC, AText, -1, &r, wrapFlags);
        return r;
    };
    // Wrapping at width 1 makes DrawText widen the rectangle to the longest word, which is the
    // lower bound of the search.
    TRect narrow{0, 0, 1, 1};
    DrawText(DC, AText, -1, &narrow, wrapFlags);
    TRect wide;
    DrawText(DC, AText, -1, &wide, DT_CALCRECT | DT_SINGLELINE);
    Integer low = narrow.Width();
    Integer high = std::max(wide.Width(), low);
    // Low moves up to widths that are too tall, high down to widths that fit. From 40 and 200 the
    // first try is 120; if it fits, the search goes on between 40 and 120.
    while (high - low > 1) {
        const Integer mid = low + (high - low) / 2;
        if (wrappedAt(mid).Height() > allowed) {
            low = mid;
        } else {
            high = mid;
        }
    }
    // Low may still be the untested starting width, so it is tried before high. Without a line
    // limit it normally fits at once.
    R = wrappedAt(low);
    if (R.Height() > allowed) {
        R = wrappedAt(high);
    }
    if (ASetBottom) {
        // The bottom becomes the full allowed height, even if the text needs less.
        R.Bottom = allowed;
    }
}

void CalcTextRectWithFont(TFont *AFont, const QString &AText, Integer ALineLimit, TRect &R)
{
    TqcScreenCanvas *screen = GetScreenCanvas();
    // Cleared before the check, so the caller gets an empty rectangle when nothing can be
    // measured.
    R = {};
    if (screen == nullptr || AFont == nullptr) {
        return;
    }
    screen->SetFont(AFont);
    CalcTextRectForLines(screen->Canvas()->DrawingHandle(), AText, ALineLimit, false, R);
    screen->ReleaseHandle();
}

void TextSizeOnDC(HDC DC, const QString &AText, TSize &ASize)
{
    TRect r;
    CalcTextRectForLines(DC, AText, 1, false, r);
    ASize = {r.Right, r.Bottom};
}

namespace {

bool IsWrapSpace(QChar C)
{
    return C == QLatin1Char('\t') || C == QLatin1Char('\n') || C == QLatin1Char('\r')
           || C == QLatin1Char(' ');
}

// A half-open range of positions: End is the index after the last character.
struct TWord
{
    qsizetype Start;
    qsizetype End;
};

/// Runs of non-whitespace; a single whitespace character separates them, a longer run of
/// whitespace is a word of its own.
std::vector<TWord> SplitWords(const QString &Text)
{
    std::vector<TWord> words;
    qsizetype i = 0;
    const qsizetype n = Text.size();
    while (i < n) {
        const bool space = IsWrapSpace(Text.at(i));
        qsizetype j = i;
        while (j < n && IsWrapSpace(Text.at(j)) == space) {
            ++j;
        }
        // "ab cd   ef" gives the ranges 0-2, 3-5, 5-8 and 8-10: the single space is skipped, the
        // run of three is a word.
        if (!space || j - i >= 2) {
            words.push_back({i, j});
        }
        i = j;
    }
    return words;
}

} // namespace

// Fills each line with as many words as fit and appends the lines to ALines without clearing it.
// Empty text adds nothing.
void WrapTextToLines(const QString &AText, TqcCanvas *ACanvas, const TRect &R, TStrings *ALines)
{
    if (ALines == nullptr || ACanvas == nullptr) {
        return;
    }
    if (AText.isEmpty()) {
        return;
    }
    HDC dc = ACanvas->Canvas()->DrawingHandle();
    const Integer width = R.Width();
    // The first line starts with the text and the last one runs to its end, so a lone space
    // before the first word or after the last is kept.
    qsizetype lineStart = 0;
    qsizetype previousEnd = -1;
    for (const TWord &word : SplitWords(AText)) {
        TSize size;
        // Measures the whole line up to this word instead of adding up word widths, so the
        // separators count too.
        TextSizeOnDC(dc, AText.mid(lineStart, word.End - lineStart), size);
        // The first word is accepted at any width. A word that is too wide is not split; it stands
        // on its own line and overflows.
        if (size.cx > width && previousEnd >= 0) {
            // The line ends at the previous word and the next begins at this one, so a single
            // space at the break is dropped.
            ALines->Add(AText.mid(lineStart, previousEnd - lineStart));
            lineStart = word.Start;
        }
        previousEnd = word.End;
    }
    ALines->Add(AText.mid(lineStart));
}

// Shortens the text to AWidth with an ellipsis, in the path or at the end. A null DC borrows the
// screen's, and a null font keeps the one already selected.
QString EllipsizeText(HDC DC, HFONT AFont, const QString &AText, Integer AWidth, Integer AKind)
{
    if (AText.isEmpty() || AWidth <= 0) {
        return {};
    }
    HDC dc = DC != nullptr ? DC : GetDC(nullptr);
    HGDIOBJ oldFont = AFont != nullptr ? SelectObject(dc, AFont) : nullptr;
    QString shown = AText;
    TRect r{0, 0, AWidth, 32};
    // DT_CALCRECT keeps anything from being drawn, while DT_MODIFYSTRING writes the shortened text
    // back into the string.
    DrawText(dc,
             &shown,
             -1,
             &r,
             DT_CALCRECT | DT_SINGLELINE | DT_MODIFYSTRING
                 | (AKind == ekPath ? DT_PATH_ELLIPSIS : DT_END_ELLIPSIS));
    // The font goes back before the context is released, and the caller's own context is left as
    // it was.
    if (oldFont != nullptr) {
        SelectObject(dc, oldFont);
    }
    if (DC == nullptr) {
        ReleaseDC(nullptr, dc);
    }
    // A text is cut at its first terminating zero, as a fixed buffer would be.
    const qsizetype zero = shown.indexOf(QChar(0));
    return zero < 0 ? shown : shown.left(zero);
}

// Axis 0 gives the vertical resolution, any other value the horizontal one. Once the shared
// canvases have ended, the answer is 96.
Integer GetScreenPixelsPerInch(Integer AAxis)
{
    TqcScreenCanvas *screen = GetScreenCanvas();
    if (screen == nullptr) {
        return 96;
    }
    const Integer value = GetDeviceCaps(screen->GetHandle(), AAxis == 0 ? LOGPIXELSY : LOGPIXELSX);
    screen->ReleaseHandle();
    return value;
}

bool GetBitmapLogInfo(HBITMAP AHandle, BITMAP &AInfo)
{
    // GetObject returns 0 on failure, so AInfo should be used only after true; the three functions
    // below work alike.
    return GetObject(AHandle, &AInfo) != 0;
}

bool GetBrushLogInfo(HBRUSH AHandle, LOGBRUSH &AInfo)
{
    return GetObject(AHandle, &AInfo) != 0;
}

bool GetFontLogInfo(HFONT AHandle, LOGFONT &AInfo)
{
    return GetObject(AHandle, &AInfo) != 0;
}

bool GetPenLogInfo(HPEN AHandle, LOGPEN &AInfo)
{
    return GetObject(AHandle, &AInfo) != 0;
}

bool PrefersLastCharOfDayName(Byte ACharset, const QString &ADayName)
{
    // The default charset stands for the system's, which is the Western one here.
    const Byte charset = ACharset == DEFAULT_CHARSET ? Byte(ANSI_CHARSET) : ACharset;
    if (charset != 134 && charset != 136 && charset != 178) {
        return false;
    }
    // Under these charsets a name that starts with an ASCII character, such as "Mon", still gives
    // false, while an empty name gives true.
    return ADayName.isEmpty() || ADayName.at(0).unicode() >= 0x80;
}

void ResetFontToDefault(TFont *AFont)
{
    if (AFont == nullptr) {
        return;
    }
    AFont->SetCharset(DEFAULT_CHARSET);
    AFont->SetName(QStringLiteral("MS Sans Serif"));
    // A negative height means character height without internal leading: 11 pixels, about 8 points
    // at 96 pixels per inch.
    AFont->SetHeight(-11);
    AFont->SetPitch(fpDefault);
    AFont->SetStyle({});
}
