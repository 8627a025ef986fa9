#pragma once

// Drawing services shared by the navigation bar's views: colour byte orders and shading steps,
// the text colour of a state, the Office 2003 colour set (counted references: the first loads
// it, a refresh recomputes it) and the parser of the small style sheets that describe fonts
// and border colours.

#include "platform/fw/graphics/graphics_objects.h"
#include "ui/navbar/model/nav_bar_types.h"
#include "ui/navbar/styles/nav_bar_styles.h"

#include <QString>
#include <QStringList>

class TCanvas;

/// Whether the alpha-blended drawing of gradients and drop marks is available.
bool IsNavBarGdiPlusAvailable();
/// A gradient from AColor1 at AAlpha1 to AColor2 at AAlpha2, spread over the rectangle grown by
/// one pixel (so both end colours reach the edges) and filled into the rectangle itself.
void FillAlphaGradient(HDC DC,
                       const TRect &R,
                       TColor AColor1,
                       TColor AColor2,
                       Byte AAlpha1,
                       Byte AAlpha2,
                       TqxBarStyleGradientMode AMode);
/// Draws the text with the canvas's font under the given brush style, which the canvas keeps
/// only for this call; returns the height DrawText reports.
Integer DrawTextWithBrushStyle(TCanvas *ACanvas,
                               const QString &AText,
                               TRect &R,
                               TBrushStyle ABrushStyle,
                               Integer ACount,
                               UINT AFlags);
/// The sides of a two-colour frame to draw: left and top unless that colour is clNone, right
/// and bottom unless theirs is.
Integer GetFrameSides(TColor ALeftTop, TColor ARightBottom);

Cardinal MakeARGB(Byte AAlpha, Byte ARed, Byte AGreen, Byte ABlue);
Cardinal ColorToOpaqueARGB(TColor AColor);
/// Red from byte 2, green from byte 1, blue from byte 0.
TColor RGBQuadToColor(Cardinal AValue);
Cardinal ColorToRGBQuad(TColor AColor);

TColor LightenBy20(TColor C);
TColor LightenBy40(TColor C);
TColor LightenBy70(TColor C);
TColor LightenBy80(TColor C);
TColor DarkenBy20(TColor C);
TColor DarkenBy60(TColor C);
TColor DarkenBy70(TColor C);

/// A colour derived from the highlight colour, for text on light captions.
TColor GetHighlightTextColor(Integer AShift);
/// clNone becomes the highlight text colour; disabled lightens by 40, selected, hot or
/// pressed by 80.
TColor GetStateTextColor(TColor AColor, TqxNavBarObjectStates AState);

/// The Office 2003 colours of the navigation bar's views.
struct TqxNavBarOffice11Colors
{
    TColor BackgroundColor1;
    TColor BackgroundColor2;
    TColor GroupBackgroundColor1;
    TColor GroupBackgroundColor2;
    TColor CaptionColor1;
    TColor CaptionColor2;
    TColor GroupBorderColor;
    TColor CaptionTextColor;
    TColor LinkTextColor;
};
const TqxNavBarOffice11Colors &NavBarOffice11Colors();
void AddRefOffice11Resources();
void RefreshOffice11Resources();
void ReleaseOffice11Resources();
Integer NavBarOffice11ResourcesRefCount();

/// Rules of a style sheet, one per line ("SELECTOR {KEY: value; ...}").
class TqxStyleSheetParser
{
public:
    explicit TqxStyleSheetParser(const QString &ASheet);

    /// The first line that begins with the selector (letter case ignored); empty when none.
    QString FindRule(const QString &ASelector) const;
    /// The rule's text after the key up to ";" (or "}"); empty when the key is missing.
    static QString GetValue(const QString &ARule, const QString &AKey);
    /// Size, weight, decoration and colour of the selector's rule, where given.
    void ParseFont(TFont *AFont, const QString &ASelector) const;
    /// The colour of the selector's BORDER value, where one can be read.
    void ParseBorderColor(TColor &AColor, const QString &ASelector) const;
    /// "#RRGGBB" or a colour name; an unreadable value leaves the colour.
    static void ParseColor(const QString &AText, TColor &AColor);

private:
    /// "FONT-SIZE:": every digit of the value joined; no digit leaves the size.
    static void ParseFontSize(TFont *AFont, const QString &ARule);
    /// "FONT-WEIGHT:" BOLD or NORMAL.
    static void ParseFontWeight(TFont *AFont, const QString &ARule);
    /// "TEXT-DECORATION:" UNDERLINE or NONE.
    static void ParseTextDecoration(TFont *AFont, const QString &ARule);
    /// "COLOR:" when it reads as a colour above 0.
    static void ParseFontColor(TFont *AFont, const QString &ARule);
    /// A colour name of the table; another name leaves the colour.
    static void ParseNamedColor(const QString &AText, TColor &AColor);

    QStringList FLines;
};
