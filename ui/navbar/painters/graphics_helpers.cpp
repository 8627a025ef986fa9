/*
 * Converts colours between byte orders, shades them for item states, and draws gradients and text
 * on a device context. A TColor holds red in its lowest byte, while GDI+ and RGB quads hold blue
 * there, so the conversions swap the outer bytes. One set of Office 2003 colours is shared and
 * counted: the first reference loads it and the last release frees its signs. The style sheet
 * parser finds a selector's line, cuts out a key's value and passes it on to the font or colour it
 * was given.
 */
#include "ui/navbar/painters/graphics_helpers.h"

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdiplus.h"
#include "ui/common/core/core_services.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"
#include "ui/navbar/painters/nav_bar_resources.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

bool IsNavBarGdiPlusAvailable()
{
    return GdiPlusAvailable();
}

void FillAlphaGradient(HDC DC,
                       const TRect &R,
                       TColor AColor1,
                       TColor AColor2,
                       Byte AAlpha1,
                       Byte AAlpha2,
                       TqxBarStyleGradientMode AMode)
{
    GpGraphics *graphics = nullptr;
    if (GdipCreateFromHDC(DC, &graphics) != Ok) {
        return;
    }
    // The wrap mode repeats the gradient outside this area, so the margin keeps the seam out of
    // the fill: a 10 x 10 rectangle at (0, 0) gets a 12 x 12 gradient starting at (-1, -1).
    const GpRect area{R.Left - 1, R.Top - 1, R.Width() + 2, R.Height() + 2};
    GpLineGradient *brush = nullptr;
    GdipCreateLineBrushFromRectI(&area,
                                 ColorToARGB(AColor1, AAlpha1),
                                 ColorToARGB(AColor2, AAlpha2),
                                 LinearGradientMode(AMode),
                                 WrapModeTile,
                                 &brush);
    if (brush != nullptr) {
        GdipFillRectangleI(graphics, brush, R.Left, R.Top, R.Width(), R.Height());
        GdipDeleteBrush(brush);
    }
    GdipDeleteGraphics(graphics);
}

Integer DrawTextWithBrushStyle(TCanvas *ACanvas,
                               const QString &AText,
                               TRect &R,
                               TBrushStyle ABrushStyle,
                               Integer ACount,
                               UINT AFlags)
{
    ACanvas->Brush()->SetStyle(ABrushStyle);
    HDC dc = ACanvas->DrawingHandle();
    if (ABrushStyle == bsClear) {
        SetBkMode(dc, TRANSPARENT);
    }
    SetTextColor(dc, ColorToRGB(ACanvas->Font()->Color()));
    const Integer result = DrawTextOnDC(dc, AText, R, AFlags, ACount);
    // The brush ends up solid whatever style it had before, so a caller that needs another style
    // has to set it again.
    ACanvas->Brush()->SetStyle(bsSolid);
    return result;
}

Integer GetFrameSides(TColor ALeftTop, TColor ARightBottom)
{
    Integer sides = 0;
    if (ALeftTop != clNone) {
        sides |= qcBorderLeft | qcBorderTop;
    }
    if (ARightBottom != clNone) {
        sides |= qcBorderRight | qcBorderBottom;
    }
    return sides;
}

Cardinal MakeARGB(Byte AAlpha, Byte ARed, Byte AGreen, Byte ABlue)
{
    // The shifted bytes are widened to Cardinal first, because a Byte promotes to int and 255 <<
    // 24 does not fit there. 255, 0x12, 0x34, 0x56 give 0xFF123456.
    return (Cardinal(AAlpha) << 24) | (Cardinal(ARed) << 16) | (Cardinal(AGreen) << 8) | ABlue;
}

Cardinal ColorToOpaqueARGB(TColor AColor)
{
    const Cardinal rgb = Cardinal(ColorToRGB(AColor));
    return MakeARGB(255, Byte(rgb & 0xFF), Byte((rgb >> 8) & 0xFF), Byte((rgb >> 16) & 0xFF));
}

TColor RGBQuadToColor(Cardinal AValue)
{
    // Bytes 0 and 2 trade places, green stays and the top byte is dropped: 0x80112233 becomes
    // 0x332211.
    return TColor(((AValue >> 16) & 0xFF) | (AValue & 0xFF00) | ((AValue & 0xFF) << 16));
}

Cardinal ColorToRGBQuad(TColor AColor)
{
    const Cardinal rgb = Cardinal(ColorToRGB(AColor));
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

TColor LightenBy20(TColor C)
{
    return MixWithWhite(C, 20);
}

TColor LightenBy40(TColor C)
{
    return MixWithWhite(C, 40);
}

TColor LightenBy70(TColor C)
{
    return MixWithWhite(C, 70);
}

TColor LightenBy80(TColor C)
{
    return MixWithWhite(C, 80);
}

TColor DarkenBy20(TColor C)
{
    return MixWithBlack(C, 20);
}

TColor DarkenBy60(TColor C)
{
    return MixWithBlack(C, 60);
}

TColor DarkenBy70(TColor C)
{
    return MixWithBlack(C, 70);
}

TColor GetHighlightTextColor(Integer AShift)
{
    // Derived from the highlight colour's own value, made readable on light captions.
    const Cardinal highlight = Cardinal(ColorToRGB(clHighlight));
    Integer red = Integer(highlight & 0xFF);
    Integer green = Integer((highlight >> 8) & 0xFF);
    Integer blue = Integer((highlight >> 16) & 0xFF);
    // The three channels move by the same k. While the brightest is at most 220 - AShift, k is
    // AShift + 35; above that it is 255 minus the brightest, which brings that channel to 255.
    // With AShift -50 the limit is 270, so k is -15 for every highlight colour.
    const Integer k = std::min(0, 220 - AShift - std::max({red, green, blue})) + AShift + 35;
    // Red gets 5 more than the others, and a negative sum is mirrored so that it cannot spill into
    // the neighbouring bytes: red 0, green 120 and blue 215 with k -15 give 10, 105 and 200.
    red = std::abs(std::min(red + k + 5, 255));
    green = std::abs(std::min(green + k, 255));
    blue = std::abs(std::min(blue + k, 255));
    return TColor(red | (green << 8) | (blue << 16));
}

TColor GetStateTextColor(TColor AColor, TqxNavBarObjectStates AState)
{
    if (AColor == clNone) {
        AColor = GetHighlightTextColor(-50);
    }
    // Tested before the other states: a disabled item that is also hot is lightened by 40, not by
    // 80.
    if ((AState & sDisabled) != 0) {
        return LightenBy40(AColor);
    }
    if ((AState & (sSelected | sHot | sPressed)) != 0) {
        return LightenBy80(AColor);
    }
    return AColor;
}

// --- the Office 2003 colour set ---

namespace {

struct TOffice11Set
{
    TqxNavBarOffice11Colors Colors{};
    Integer RefCount = 0;
};

TOffice11Set &Office11Set()
{
    static TOffice11Set set;
    return set;
}

void LoadOffice11Colors()
{
    // Each row follows the field order of TqxNavBarOffice11Colors, with blue in the high byte:
    // 0xFADAC4 is red C4, green DA, blue FA.
    static const TqxNavBarOffice11Colors schemes[3] = {
        {0xFADAC4, 0xC97A4A, 0xFEECDD, 0xF1D0BA, 0xF9DBC4, 0xE08F65, 0xFFFFFF, 0x862D00, 0xB23D00},
        {0xE7F2F3, 0x98C6BE, 0xFFFFFF, 0xE7F2F3, 0xAEDFD2, 0x80B0A1, 0xFFFFFF, 0x466B5A, 0x5E8674},
        {0xF4EEEE, 0xC3B0B1, 0xFCFBFB, 0xF5F0F0, 0xDFD0D0, 0xBFA8A9, 0xFFFFFF, 0x795B5C, 0x99797A},
    };
    TqxNavBarOffice11Colors &colors = Office11Set().Colors;
    const Integer scheme = Integer(GetOffice11Scheme());
    if (CanUseVisualStyles(0) && scheme >= 1 && scheme <= 3) {
        colors = schemes[scheme - 1];
        return;
    }
    auto mix = [](Integer APercent) { return MixColors(clBtnFace, clWindow, APercent); };
    // Assigned into the same object, so references handed out by NavBarOffice11Colors show the new
    // colours. The last two are black and pure blue.
    colors = {mix(50), mix(100), mix(15), mix(20), mix(45), mix(70), mix(5), 0x000000, 0xFF0000};
}

} // namespace

const TqxNavBarOffice11Colors &NavBarOffice11Colors()
{
    return Office11Set().Colors;
}

void AddRefOffice11Resources()
{
    // Loading happens only on the step from 0 to 1; each call needs one matching release.
    if (Office11Set().RefCount == 0) {
        LoadOffice11Colors();
        LoadNavBarOffice11Signs();
    }
    ++Office11Set().RefCount;
}

void RefreshOffice11Resources()
{
    // The colours are recomputed even with no reference held, but the signs are reloaded only
    // while there is one, since it is the release reaching 0 that frees them.
    LoadOffice11Colors();
    if (Office11Set().RefCount > 0) {
        LoadNavBarOffice11Signs();
    }
}

void ReleaseOffice11Resources()
{
    // A release at 0 is ignored, so the count cannot go negative. After two references the first
    // release leaves 1 and keeps the signs, the second frees them; the colours stay loaded.
    if (Office11Set().RefCount > 0 && --Office11Set().RefCount == 0) {
        FreeNavBarOffice11Signs();
    }
}

Integer NavBarOffice11ResourcesRefCount()
{
    return Office11Set().RefCount;
}

// --- style sheets ---

TqxStyleSheetParser::TqxStyleSheetParser(const QString &ASheet)
{
    // CR LF comes first in the pattern so that a Windows line end counts as one break and not two.
    const QStringList lines
        = ASheet.trimmed().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString &line : lines) {
        FLines << line;
    }
}

QString TqxStyleSheetParser::FindRule(const QString &ASelector) const
{
    const QString selector = ASelector.toUpper();
    for (const QString &line : FLines) {
        if (line.toUpper().startsWith(selector)) {
            return line;
        }
    }
    return {};
}

QString TqxStyleSheetParser::GetValue(const QString &ARule, const QString &AKey)
{
    const qsizetype at = ARule.toUpper().indexOf(AKey.toUpper());
    if (at < 0) {
        return {};
    }
    // In ".A{FONT-SIZE:8pt;COLOR:#FF0000}" the key FONT-SIZE: gives 8pt, cut at the semicolon;
    // COLOR: has no semicolon after it and ends at the brace. With neither mark the rest of the
    // line is returned.
    QString value = ARule.mid(at + AKey.size());
    qsizetype end = value.indexOf(QLatin1Char(';'));
    if (end < 0) {
        end = value.indexOf(QLatin1Char('}'));
    }
    return end < 0 ? value : value.left(end);
}

void TqxStyleSheetParser::ParseColor(const QString &AText, TColor &AColor)
{
    const qsizetype hash = AText.indexOf(QLatin1Char('#'));
    if (hash < 0) {
        ParseNamedColor(AText, AColor);
        return;
    }
    // Unreadable digits leave the colour: a style sheet is outside data.
    const QString digits = AText.mid(hash + 1, 6);
    // A short value such as #F00 fails the length test and leaves the colour.
    bool ok = digits.size() == 6;
    const uint value = ok ? digits.toUInt(&ok, 16) : 0;
    if (ok) {
        AColor = TColor(((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16));
    }
}

void TqxStyleSheetParser::ParseNamedColor(const QString &AText, TColor &AColor)
{
    TColor named = AColor;
    if (FindNamedColor(AText, named)) {
        AColor = named;
    }
}

void TqxStyleSheetParser::ParseFont(TFont *AFont, const QString &ASelector) const
{
    QString rule = FindRule(ASelector);
    // Spaces are removed only after the lookup, so a selector may contain them, while values can
    // then be compared exactly: "font-weight: bold" becomes "font-weight:bold".
    rule.remove(QLatin1Char(' '));
    if (rule.isEmpty()) {
        return;
    }
    ParseFontSize(AFont, rule);
    ParseFontWeight(AFont, rule);
    ParseTextDecoration(AFont, rule);
    ParseFontColor(AFont, rule);
}

void TqxStyleSheetParser::ParseFontSize(TFont *AFont, const QString &ARule)
{
    QString digits;
    for (QChar c : GetValue(ARule, QStringLiteral("FONT-SIZE:"))) {
        if (c.isDigit()) {
            digits += c;
        }
    }
    if (!digits.isEmpty()) {
        AFont->SetSize(digits.toInt());
    }
}

void TqxStyleSheetParser::ParseFontWeight(TFont *AFont, const QString &ARule)
{
    const QString weight = GetValue(ARule, QStringLiteral("FONT-WEIGHT:")).toUpper();
    TFontStyles style = AFont->Style();
    if (weight == QStringLiteral("BOLD")) {
        style.Include(fsBold);
    } else if (weight == QStringLiteral("NORMAL")) {
        style.Exclude(fsBold);
    } else {
        return;
    }
    AFont->SetStyle(style);
}

void TqxStyleSheetParser::ParseTextDecoration(TFont *AFont, const QString &ARule)
{
    const QString decoration = GetValue(ARule, QStringLiteral("TEXT-DECORATION:")).toUpper();
    TFontStyles style = AFont->Style();
    if (decoration == QStringLiteral("UNDERLINE")) {
        style.Include(fsUnderline);
    } else if (decoration == QStringLiteral("NONE")) {
        style.Exclude(fsUnderline);
    } else {
        return;
    }
    AFont->SetStyle(style);
}

void TqxStyleSheetParser::ParseFontColor(TFont *AFont, const QString &ARule)
{
    const QString color = GetValue(ARule, QStringLiteral("COLOR:"));
    if (color.isEmpty()) {
        return;
    }
    // Black reads as 0, which is not above 0: it leaves the colour, as a name not in the table.
    TColor parsed = 0;
    ParseColor(color, parsed);
    if (parsed > 0) {
        AFont->SetColor(parsed);
    }
}

void TqxStyleSheetParser::ParseBorderColor(TColor &AColor, const QString &ASelector) const
{
    QString rule = FindRule(ASelector);
    rule.remove(QLatin1Char(' '));
    if (rule.isEmpty()) {
        return;
    }
    // Quotes around the value are stripped before parsing. Unlike a font colour, black counts
    // here: #000000 sets AColor to 0.
    ParseColor(GetValue(rule, QStringLiteral("BORDER:")).remove(QLatin1Char('\'')), AColor);
}
