#include "ui/common/graphics/office11_colors.h"

#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/themes.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

constexpr Integer SchemeColorCount = 49;

// Scheme colours as 0xRRGGBB: blue, olive, silver.
constexpr std::array<std::array<Cardinal, SchemeColorCount>, 3> SchemeTable{{
    {0xDDECFE, 0x81A9E2, 0x9EBEF5, 0xC3DAF9, 0x003591, 0x75A6F1, 0xFFC176, 0xFFF8D3, 0xFFDD98,
     0xFE9552, 0x3B619C, 0x7BA4E0, 0x274176, 0xFFFFFF, 0x6A8CCB, 0xF1F9FF, 0x2A66C9, 0xC4DBF9,
     0x002D96, 0xF6F6F6, 0xFFEEC2, 0x000080, 0xFFF4CC, 0xFFD091, 0xFFD38E, 0xFE914E, 0xCBE1FC,
     0xFFC06F, 0xFE803E, 0xA9C7F0, 0x000000, 0x8D8D8D, 0xBEDAFB, 0xFBE694, 0xC4DAFA, 0x002D96,
     0x3768B9, 0x002D96, 0xD3E5FB, 0x88AEE4, 0xFFFFDC, 0xF7C05B, 0xFBE694, 0xEE9515, 0xE87F08,
     0xF7DA7C, 0x5987D6, 0x033893, 0xFFFFFF},
    {0xF4F7DE, 0xB7C691, 0xD9D9A7, 0xF2F0E4, 0x60776B, 0xB0C28C, 0xFFC176, 0xFFF8D3, 0xFFDD98,
     0xFE9552, 0x608058, 0xB5C48F, 0x515E33, 0xFFFFFF, 0x608058, 0xF4F7DE, 0x74865E, 0xE1DEAD,
     0x758D5E, 0xF4F4EE, 0xFFEEC2, 0x3F5D38, 0xFFF4CC, 0xFFD091, 0xFFD38E, 0xFE914E, 0xD8E3B6,
     0xFFC06F, 0xFE803E, 0xC5D49F, 0x000000, 0x8D8D8D, 0xAFBA91, 0xFBE694, 0xF2F1E4, 0x608058,
     0x738954, 0x758D5E, 0xF2F5DB, 0xBCC997, 0xFFFFDC, 0xF7C05B, 0xFBE694, 0xEE9515, 0xE87F08,
     0xF7DA7C, 0xAFC082, 0x637A44, 0xFFFFFF},
    {0xF3F4FA, 0x9997B5, 0xD7D7E5, 0xF3F3F7, 0x767492, 0xB3B2C8, 0xFFC176, 0xFFF8D3, 0xFFDD98,
     0xFE9552, 0x7C7C94, 0x9391B0, 0x545475, 0xFFFFFF, 0x6E6D8F, 0xFFFFFF, 0x7A7999, 0xDBDAE4,
     0x7C7C94, 0xFDFAFF, 0xFFEEC2, 0x4B4B6F, 0xFFF4CC, 0xFFD091, 0xFFD38E, 0xFE914E, 0xD6D3E7,
     0xFFC06F, 0xFE803E, 0xC0C0D3, 0x000000, 0x8D8D8D, 0xE5E5EB, 0xFBE694, 0xF3F3F7, 0x7C7C94,
     0x706F91, 0x7C7C94, 0xF0F1F8, 0xA09EBA, 0xFFFFDC, 0xF7C05B, 0xFBE694, 0xEE9515, 0xE87F08,
     0xF7DA7C, 0xA8A7BF, 0x706F91, 0xFFFFFF},
}};

TColor FromHex(Cardinal Rgb)
{
    return static_cast<TColor>(RGB(Byte(Rgb >> 16), Byte(Rgb >> 8), Byte(Rgb)));
}

struct TOffice11State
{
    TqxOffice11ColorSet Colors{};
    TqxOffice11Resources Resources;
    TqxOffice11Scheme Scheme = osNone;
    bool Themed = false;
    Integer GradientPercent = 75;
    bool Computed = false;
    Integer RefCount = 0;
};

TOffice11State &State()
{
    static TOffice11State state;
    return state;
}

COLORREF Rgb(TColor AColor)
{
    return static_cast<COLORREF>(ColorToRGB(AColor));
}

TColor SysColor(Integer AIndex)
{
    return static_cast<TColor>(GetSysColor(AIndex));
}

TqxOffice11Scheme DetectScheme()
{
    if (!CanUseVisualStyles(0)) {
        return osNone;
    }
    QString file;
    QString color;
    QString size;
    if (UxGetCurrentThemeName(&file, &color, &size) != S_OK) {
        return osNone;
    }
    const QString name = QFileInfo(file).fileName().toUpper();
    if (name != QStringLiteral("LUNA.MSSTYLES") && Win32MajorVersion() <= 5) {
        return osNone;
    }
    const QString scheme = color.toUpper();
    if (scheme == QStringLiteral("NORMALCOLOR")) {
        return osBlue;
    }
    if (scheme == QStringLiteral("HOMESTEAD")) {
        return osOlive;
    }
    if (scheme == QStringLiteral("METALLIC")) {
        return osSilver;
    }
    return osNone;
}

void ComputeColors(TOffice11State &S)
{
    S.Scheme = DetectScheme();
    S.Themed = CanUseVisualStyles(0) && S.Scheme != osNone;
    TqxOffice11ColorSet &c = S.Colors;
    const TColor face = SysColor(COLOR_BTNFACE);
    const TColor shadow = SysColor(COLOR_BTNSHADOW);
    const TColor window = SysColor(COLOR_WINDOW);
    const TColor text = SysColor(COLOR_BTNTEXT);
    const TColor highlight = SysColor(COLOR_HIGHLIGHT);
    const TColor black = clBlack;
    const TColor white = clWhite;
    auto near = [](TColor x) { return GetNearestScreenColor(x); };

    if (S.Themed) {
        const auto &row = SchemeTable[std::size_t(S.Scheme - 1)];
        auto t = [&](Integer i) { return FromHex(row[std::size_t(i)]); };
        c.Office11BackgroundColor1 = t(0);
        c.Office11BackgroundColor2 = t(1);
        c.Office11DockColor1 = t(2);
        c.Office11DockColor2 = t(3);
        c.Office11MarkColors2[0] = t(4);
        c.Office11MarkColors1[0] = t(5);
        c.Office11MarkColors2[1] = t(6);
        c.Office11MarkColors1[1] = t(7);
        c.Office11MarkColors2[2] = t(8);
        c.Office11MarkColors1[2] = t(9);
        c.Office11BarColor1 = t(10);
        c.Office11BarColor2 = t(11);
        c.Office11GripDarkColor = t(12);
        c.Office11GripLightColor = t(13);
        c.Office11GripDarkColor2 = t(14);
        c.Office11GripLightColor2 = t(15);
        c.Office11GlyphColor = black;
        c.Office11GlyphHighlightColor = white;
        c.Office11FloatingBorderColor1 = t(16);
        c.Office11FloatingBorderColor2 = t(17);
        c.Office11FloatingCaptionTextColor = white;
        c.Office11CaptionButtonTextColor1 = black;
        c.Office11CaptionButtonTextColor2 = black;
        c.Office11MenuColor = t(19);
        c.Office11MenuColor2 = t(19);
        c.Office11BorderColor = c.Office11BorderColor2 = c.Office11BorderColor3 = t(18);
        c.Office11SelectedColor = c.Office11SelectedColor2 = t(20);
        c.Office11SelectedBorderColor = t(21);
        c.Office11HotColor1 = t(22);
        c.Office11HotColor2 = t(23);
        c.Office11PressedColor1 = t(24);
        c.Office11PressedColor2 = t(25);
        c.Office11CheckedColor = t(26);
        c.Office11CheckedColor2 = t(29);
        c.Office11CheckedHotColor1 = t(27);
        c.Office11CheckedHotColor2 = t(28);
        c.Office11TextColor = t(30);
        c.Office11DisabledTextColor = t(31);
        c.Office11PainterColor1 = t(32);
        c.Office11PainterColor2 = t(33);
        c.Office11PainterColor3 = t(35);
        c.Office11PainterColor4 = t(34);
        c.Office11PainterColor5 = t(36);
        c.Office11PainterColor6 = static_cast<TColor>(RGB(0xFD, 0xEE, 0xC9));
        c.Office11NavPaneColor1 = t(37);
        c.Office11NavPaneColor2 = t(38);
        c.Office11NavPaneColor3 = t(39);
        c.Office11NavPaneColor4 = t(40);
        c.Office11NavPaneColor5 = t(41);
        c.Office11NavPaneColor6 = t(42);
        c.Office11NavPaneColor7 = t(43);
        c.Office11NavPaneColor8 = t(44);
        c.Office11NavPaneColor9 = t(45);
        c.Office11NavPaneColor10 = t(46);
        c.Office11NavPaneColor11 = t(47);
        c.Office11NavPaneColor12 = t(48);
        c.Office11NavPaneColor13 = c.Office11NavPaneColor10;
        c.Office11NavPaneColor14 = c.Office11NavPaneColor11;
        for (std::size_t k = 0; k < 3; ++k) {
            c.Office11MarkColors3[k]
                = MixColors(c.Office11MarkColors1[k], c.Office11BackgroundColor1, 90);
        }
    } else {
        c.Office11DockColor1 = face;
        c.Office11DockColor2 = MixColors(face, window, 20);
        c.Office11BackgroundColor1 = MixColors(face, window, 22);
        c.Office11BackgroundColor2 = MixColors(face, window, 96);
        c.Office11MarkColors1[0] = MixColors(shadow, window, 74);
        c.Office11MarkColors1[1] = near(BlendSystemColors(-15, 29, 86));
        c.Office11MarkColors1[2] = near(BlendSystemColors(42, 11, 47));
        c.Office11MarkColors2[0] = shadow;
        c.Office11MarkColors2[1] = c.Office11MarkColors1[1];
        c.Office11MarkColors2[2] = c.Office11MarkColors1[2];
        c.Office11BarColor1 = MixColors(face, window, 85);
        c.Office11BarColor2 = face;
        c.Office11GripDarkColor = MixColors(shadow, window, 76);
        c.Office11GripLightColor = window;
        c.Office11GripDarkColor2 = MixColors(shadow, window, 70);
        c.Office11GripLightColor2 = white;
        c.Office11GlyphColor = text;
        c.Office11GlyphHighlightColor = window;
        c.Office11FloatingBorderColor1 = shadow;
        c.Office11FloatingBorderColor2 = c.Office11BackgroundColor2;
        c.Office11FloatingCaptionTextColor = SysColor(COLOR_BTNHIGHLIGHT);
        c.Office11CaptionButtonTextColor1 = text;
        c.Office11CaptionButtonTextColor2 = text;
        c.Office11MenuColor = window;
        c.Office11MenuColor2 = window;
        c.Office11BorderColor = c.Office11BorderColor2 = c.Office11BorderColor3 = shadow;
        c.Office11SelectedColor = c.Office11SelectedColor2 = near(BlendSystemColors(-2, 30, 72));
        c.Office11SelectedBorderColor = highlight;
        c.Office11HotColor1 = c.Office11HotColor2 = c.Office11SelectedColor;
        c.Office11PressedColor1 = c.Office11PressedColor2 = near(BlendSystemColors(14, 44, 40));
        c.Office11CheckedColor = c.Office11CheckedColor2 = c.Office11BackgroundColor2;
        c.Office11CheckedHotColor1 = BlendSystemColors(41, 11, 48);
        c.Office11CheckedHotColor2 = near(BlendSystemColors(14, 44, 40));
        c.Office11TextColor = text;
        c.Office11DisabledTextColor = SysColor(COLOR_GRAYTEXT);
        c.Office11PainterColor1 = face;
        c.Office11PainterColor2 = c.Office11CheckedHotColor1;
        c.Office11PainterColor3 = c.Office11BorderColor;
        c.Office11PainterColor4 = c.Office11DockColor1;
        c.Office11PainterColor5 = shadow;
        c.Office11PainterColor6 = face;
        c.Office11NavPaneColor1 = near(shadow);
        c.Office11NavPaneColor2 = GetNavPaneCaptionColor(true);
        c.Office11NavPaneColor3 = GetNavPaneCaptionColor(false);
        c.Office11NavPaneColor4 = c.Office11HotColor1;
        c.Office11NavPaneColor5 = c.Office11HotColor2;
        c.Office11NavPaneColor6 = c.Office11NavPaneColor7 = c.Office11CheckedHotColor1;
        c.Office11NavPaneColor8 = c.Office11NavPaneColor9 = c.Office11CheckedHotColor2;
        c.Office11NavPaneColor10 = c.Office11NavPaneColor11 = c.Office11NavPaneColor1;
        c.Office11NavPaneColor12 = SysColor(COLOR_HIGHLIGHTTEXT);
        c.Office11NavPaneColor13 = near(face);
        c.Office11NavPaneColor14 = c.Office11NavPaneColor1;
        for (std::size_t k = 0; k < 3; ++k) {
            c.Office11MarkColors3[k] = MixColors(c.Office11MarkColors2[k], window, 50);
        }
    }
    for (std::size_t k = 0; k < 3; ++k) {
        c.Office11MarkColors4[k] = MixColors(c.Office11MarkColors2[k], c.Office11BarColor2, 50);
    }
    c.Office11FloatingBackgroundColor = c.Office11BackgroundColor1;
    c.Office11FloatingCaptionColor = c.Office11FloatingBorderColor1;
    c.Office11MenuStripColor1 = c.Office11BackgroundColor1;
    c.Office11MenuStripColor2 = c.Office11BackgroundColor2;
    c.Office11PanelColor1 = c.Office11BackgroundColor1;
    c.Office11PanelColor2 = c.Office11BackgroundColor2;
    c.Office11PanelDarkColor1 = MixColors(c.Office11PanelColor1, black, 92);
    c.Office11PanelDarkColor2 = MixColors(c.Office11PanelColor2, black, 92);
    c.Office11SelectedTextColor = c.Office11FloatingCaptionTextColor;
    c.Office11HeaderColor = c.Office11DockColor1;
    c.Office11MarkColor = c.Office11MarkColors4[0];
    c.Office11PainterColor7 = S.Themed ? c.Office11BarColor2 : shadow;

    static constexpr Integer Percents[4] = {75, 41, 125, 40};
    S.GradientPercent = S.Themed ? Percents[S.Scheme] : 75;
    S.Computed = true;
}

// --- our own artwork for the three bitmaps, drawn in code ---

/// A picture from rows of characters: '.' background, '#' black, digits grey levels to recolour.
TBitmap *BitmapFromRows(const std::vector<const char *> &Rows, TColor Background)
{
    const auto h = static_cast<Integer>(Rows.size());
    const auto w = static_cast<Integer>(std::strlen(Rows[0]));
    auto *bitmap = new TBitmap(w, h, pf24bit);
    TCanvas *canvas = bitmap->Canvas();
    for (Integer y = 0; y < h; ++y) {
        for (Integer x = 0; x < w; ++x) {
            const char ch = Rows[std::size_t(y)][x];
            TColor color = Background;
            if (ch == '#') {
                color = clBlack;
            } else if (ch >= '1' && ch <= '9') {
                const auto level = Byte(40 + (ch - '1') * 25);
                color = static_cast<TColor>(RGB(level, level, level));
            } else if (ch == 'o') {
                color = Office11ExpandButtonColor2;
            } else if (ch == 'w') {
                color = clWhite;
            }
            canvas->SetPixels(x, y, color);
        }
    }
    return bitmap;
}

void RecolorSubMenuExpandBitmap(TBitmap *Bitmap, const TqxOffice11ColorSet &C)
{
    TRGBColors pixels;
    if (!GetBitmapPixels(Bitmap, true, pixels)) {
        return;
    }
    const Cardinal background = pixels[0] & 0x00FFFFFFu;
    Integer lowest = 255;
    Integer highest = 1;
    for (Cardinal p : pixels) {
        const Cardinal rgb = p & 0x00FFFFFFu;
        if (rgb != background && rgb != 0) {
            lowest = std::min<Integer>(lowest, Integer((p >> 16) & 0xFF));
            highest = std::max<Integer>(highest, Integer((p >> 16) & 0xFF));
        }
    }
    TColor first = C.Office11BackgroundColor1;
    TColor second = C.Office11BackgroundColor2;
    if (first == second) {
        second = first == clBlack ? clWhite : clBlack;
    }
    for (Cardinal &p : pixels) {
        const Cardinal rgb = p & 0x00FFFFFFu;
        if (rgb == background || rgb == 0) {
            continue;
        }
        // A picture with one grey level has no spread; give it the first colour.
        const Integer spread = highest - lowest;
        const Integer percent
            = spread > 0 ? MulDiv(Integer((p >> 16) & 0xFF) - lowest, 100, spread) : 100;
        p = ColorToPixel(MixColors(first, second, percent), Byte(p >> 24));
    }
    SetBitmapPixels(Bitmap, pixels, true);
}

void CreateResources(TOffice11State &S)
{
    const TqxOffice11ColorSet &c = S.Colors;
    TqxOffice11Resources &r = S.Resources;
    auto brush = [](TColor color) { return CreateSolidBrush(Rgb(color)); };
    r.GripDarkBrush = brush(c.Office11GripDarkColor);
    r.GripLightBrush = brush(c.Office11GripLightColor);
    r.GripDarkBrush2 = brush(c.Office11GripDarkColor2);
    r.GripLightBrush2 = brush(c.Office11GripLightColor2);
    r.BorderBrush = brush(c.Office11BorderColor);
    r.MenuBrush = brush(c.Office11MenuColor);
    r.SelectedBorderBrush = brush(c.Office11SelectedBorderColor);
    r.SelectedBrush = brush(c.Office11SelectedColor);
    r.CheckedBrush = brush(c.Office11CheckedColor);
    r.CheckedBrush2 = brush(c.Office11CheckedColor2);
    r.CheckedHotBrush1 = brush(c.Office11CheckedHotColor1);
    r.CheckedHotBrush2 = brush(c.Office11CheckedHotColor2);
    r.MarkBrush = brush(c.Office11MarkColor);

    r.SubMenuExpandBitmap = BitmapFromRows({"..........",
                                            ".1..9.....",
                                            "..1..9....",
                                            "...1..9...",
                                            "..1..9....",
                                            ".1..9.....",
                                            ".........."},
                                           clFuchsia);
    RecolorSubMenuExpandBitmap(r.SubMenuExpandBitmap, c);
    r.ExpandMinusBitmap = BitmapFromRows({"ooooooooo",
                                          "owwwwwwwo",
                                          "owwwwwwwo",
                                          "owwwwwwwo",
                                          "ow#####wo",
                                          "owwwwwwwo",
                                          "owwwwwwwo",
                                          "owwwwwwwo",
                                          "ooooooooo"},
                                         clWhite);
    r.ExpandPlusBitmap = BitmapFromRows({"ooooooooo",
                                         "owwwwwwwo",
                                         "owww#wwwo",
                                         "owww#wwwo",
                                         "ow#####wo",
                                         "owww#wwwo",
                                         "owww#wwwo",
                                         "owwwwwwwo",
                                         "ooooooooo"},
                                        clWhite);
}

void FreeResources(TOffice11State &S)
{
    TqxOffice11Resources &r = S.Resources;
    for (HBRUSH b : {r.GripDarkBrush,
                     r.GripLightBrush,
                     r.GripDarkBrush2,
                     r.GripLightBrush2,
                     r.BorderBrush,
                     r.MenuBrush,
                     r.SelectedBorderBrush,
                     r.SelectedBrush,
                     r.CheckedBrush,
                     r.CheckedBrush2,
                     r.CheckedHotBrush1,
                     r.CheckedHotBrush2,
                     r.MarkBrush}) {
        if (b != nullptr) {
            DeleteObject(b);
        }
    }
    for (TBitmap *b : {r.SubMenuExpandBitmap, r.ExpandMinusBitmap, r.ExpandPlusBitmap}) {
        if (b != nullptr) {
            b->Free();
        }
    }
    r = TqxOffice11Resources{};
}

const TOffice11State &Computed()
{
    TOffice11State &s = State();
    if (!s.Computed) {
        ComputeColors(s);
    }
    return s;
}

/// Fills with a temporary solid brush.
void FillSolid(HDC DC, const TRect &R, COLORREF Color)
{
    HBRUSH brush = CreateSolidBrush(Color);
    FillRect(DC, &R, brush);
    DeleteObject(brush);
}

struct TChannels
{
    Integer R, G, B;
};

TChannels Channels(TColor AColor)
{
    const COLORREF c = Rgb(AColor);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

COLORREF Pack(const TChannels &C)
{
    return RGB(Byte(ClampChannel(C.R)), Byte(ClampChannel(C.G)), Byte(ClampChannel(C.B)));
}

struct TBands
{
    Integer Start, Size, Count;
};

TBands BandsOf(const TRect &R, bool AHorizontal)
{
    const Integer size = AHorizontal ? R.Width() : R.Height();
    return {AHorizontal ? R.Left : R.Top, size, std::min(size, 256)};
}

COLORREF BandColor(Integer Index, const TBands &B, const TChannels &C1, const TChannels &C2)
{
    if (B.Count <= 1) {
        return Pack(C1);
    }
    auto ch = [&](Integer a, Integer b) { return a + MulDiv(Index, b - a, B.Count - 1); };
    return Pack({ch(C1.R, C2.R), ch(C1.G, C2.G), ch(C1.B, C2.B)});
}

} // namespace

const TqxOffice11ColorSet &Office11Colors()
{
    return Computed().Colors;
}

const TqxOffice11Resources &Office11Resources()
{
    return State().Resources;
}

TqxOffice11Scheme GetOffice11Scheme()
{
    return Computed().Scheme;
}

bool IsOffice11SchemeThemed()
{
    return Computed().Themed;
}

Integer Office11GradientPercent()
{
    return Computed().GradientPercent;
}

void AddOffice11ColorsRef()
{
    TOffice11State &s = State();
    if (s.RefCount++ == 0) {
        ComputeColors(s);
        CreateResources(s);
    }
}

void ReleaseOffice11ColorsRef()
{
    TOffice11State &s = State();
    if (s.RefCount <= 0) {
        return;
    }
    if (--s.RefCount == 0) {
        FreeResources(s);
    }
}

Integer Office11ColorsRefCount()
{
    return State().RefCount;
}

void ReloadOffice11Colors()
{
    TOffice11State &s = State();
    ComputeColors(s);
    if (s.RefCount > 0) {
        FreeResources(s);
        CreateResources(s);
    }
}

bool IsButtonFaceBlack()
{
    return GetSysColor(COLOR_BTNFACE) == 0;
}

bool IsButtonFaceWhite()
{
    return GetSysColor(COLOR_BTNFACE) == 0xFFFFFF;
}

bool IsBlackFaceWithNonWhiteText()
{
    return IsButtonFaceBlack() && GetSysColor(COLOR_BTNTEXT) != 0xFFFFFF;
}

TColor MixColors(TColor AColor1, TColor AColor2, Integer APercent)
{
    const TChannels a = Channels(AColor1);
    const TChannels b = Channels(AColor2);
    auto ch = [&](Integer c1, Integer c2) {
        return std::min(MulDiv(c2, 100 - APercent, 100) + MulDiv(c1, APercent, 100), 255);
    };
    return GetNearestScreenColor(
        static_cast<TColor>(Pack({ch(a.R, b.R), ch(a.G, b.G), ch(a.B, b.B)})));
}

TColor MixWithBlack(TColor AColor, Integer APercent)
{
    const TChannels c = Channels(AColor);
    auto ch = [&](Integer v) { return Integer(RoundBankers(v * APercent / 100.0)); };
    return static_cast<TColor>(Pack({ch(c.R), ch(c.G), ch(c.B)}));
}

TColor MixWithWhite(TColor AColor, Integer APercent)
{
    const TChannels c = Channels(AColor);
    auto ch = [&](Integer v) { return Integer(RoundBankers(255 - APercent / 100.0 * (255 - v))); };
    return static_cast<TColor>(Pack({ch(c.R), ch(c.G), ch(c.B)}));
}

TColor BlendSystemColors(Integer AFacePercent, Integer AHighlightPercent, Integer AWindowPercent)
{
    return MixSystemColors(AFacePercent, AHighlightPercent, AWindowPercent);
}

TColor GetNearestScreenColor(TColor AColor)
{
    return NearestScreenColor(AColor);
}

TColor GetNavPaneCaptionColor(bool ALight)
{
    const TChannels f = Channels(SysColor(COLOR_BTNFACE));
    auto ch = [&](Integer v) { return ALight ? v * 127 / 255 + 128 : (v - v * 4 / 255 + 4) % 256; };
    return GetNearestScreenColor(static_cast<TColor>(Pack({ch(f.R), ch(f.G), ch(f.B)})));
}

// --- gradients ---

void GradientFillRect(HDC DC, const TRect &R, TColor AColor1, TColor AColor2, bool AHorizontal)
{
    const COLORREF rgb1 = Rgb(AColor1);
    const COLORREF rgb2 = Rgb(AColor2);
    if (rgb1 == rgb2) {
        FillRectWithColor(DC, R, AColor1);
        return;
    }
    if (R.IsEmpty()) {
        return;
    }
    const auto platformFill
        = reinterpret_cast<TGradientFillProc>(GetImageLibraryExport("GradientFill"));
    if (platformFill != nullptr) {
        TRIVERTEX v[2];
        v[0].x = R.Left;
        v[0].y = R.Top;
        v[0].Red = Word(GetRValue(rgb1) << 8);
        v[0].Green = Word(GetGValue(rgb1) << 8);
        v[0].Blue = Word(GetBValue(rgb1) << 8);
        v[1].x = R.Right;
        v[1].y = R.Bottom;
        v[1].Red = Word(GetRValue(rgb2) << 8);
        v[1].Green = Word(GetGValue(rgb2) << 8);
        v[1].Blue = Word(GetBValue(rgb2) << 8);
        GRADIENT_RECT g{0, 1};
        if (platformFill(DC, v, 2, &g, 1, AHorizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V)
            != 0) {
            return;
        }
    }
    const TBands bands = BandsOf(R, AHorizontal);
    const TChannels c1 = Channels(AColor1);
    const TChannels c2 = Channels(AColor2);
    Integer from = bands.Start;
    for (Integer i = 0; i < bands.Count; ++i) {
        const Integer to = bands.Start + MulDiv(i + 1, bands.Size, bands.Count);
        if (to > from) {
            const TRect band
                = AHorizontal ? TRect{from, R.Top, to, R.Bottom} : TRect{R.Left, from, R.Right, to};
            FillSolid(DC, band, BandColor(i, bands, c1, c2));
        }
        from = to;
        if (to >= bands.Start + bands.Size) {
            break;
        }
    }
}

TColor GetGradientColorAt(
    const TRect &R, Integer APosition, TColor AColor1, TColor AColor2, bool AHorizontal)
{
    const TBands bands = BandsOf(R, AHorizontal);
    if (bands.Size <= 0) {
        return static_cast<TColor>(Rgb(AColor1));
    }
    // The band the fill paints at the position: the first whose end lies beyond it. (Scaling
    // the position alone can name the neighbouring band where a band boundary was rounded.)
    const Integer offset = std::clamp(APosition - bands.Start, 0, bands.Size - 1);
    Integer index = std::clamp(MulDiv(offset + 1, bands.Count, bands.Size) - 1, 0, bands.Count - 1);
    while (index > 0 && offset < MulDiv(index, bands.Size, bands.Count)) {
        --index;
    }
    while (index < bands.Count - 1 && offset >= MulDiv(index + 1, bands.Size, bands.Count)) {
        ++index;
    }
    return static_cast<TColor>(BandColor(index, bands, Channels(AColor1), Channels(AColor2)));
}

void FillTwoPartGradientRect(
    HDC DC, const TRect &R, TColor AColor1, TColor AColor2, bool AHorizontal)
{
    if (Rgb(AColor1) == Rgb(AColor2)) {
        FillRectWithColor(DC, R, AColor1);
        return;
    }
    const Integer size = AHorizontal ? R.Width() : R.Height();
    if (size <= 0) {
        return;
    }
    const Integer half = size / 2;
    const Integer p = Office11GradientPercent();
    const TChannels c1 = Channels(AColor1);
    const TChannels c2 = Channels(AColor2);
    auto middle = [&](Integer a, Integer b) { return a - MulDiv(a - b, p, 200); };
    const TChannels m{middle(c1.R, c2.R), middle(c1.G, c2.G), middle(c1.B, c2.B)};
    auto lineColor = [&](Integer n, Integer a, Integer mid, Integer b) {
        if (n == half) {
            return mid;
        }
        if (n < half) {
            const Integer s = a - MulDiv(a - mid, size, half);
            return a + MulDiv(n, s - a, size - 1);
        }
        const Integer f = b + MulDiv(mid - b, size, half);
        return f + MulDiv(n, b - f, size - 1);
    };
    const Integer start = AHorizontal ? R.Left : R.Top;
    for (Integer n = 0; n < size; ++n) {
        const COLORREF color = Pack({lineColor(n, c1.R, m.R, c2.R),
                                     lineColor(n, c1.G, m.G, c2.G),
                                     lineColor(n, c1.B, m.B, c2.B)});
        const TRect line = AHorizontal ? TRect{start + n, R.Top, start + n + 1, R.Bottom}
                                       : TRect{R.Left, start + n, R.Right, start + n + 1};
        FillSolid(DC, line, color);
    }
}

void FillRectWithColor(HDC DC, const TRect &R, TColor AColor)
{
    FillSolid(DC, R, Rgb(AColor));
}

void FrameRectWithColor(HDC DC, const TRect &R, TColor AColor)
{
    HBRUSH brush = CreateSolidBrush(Rgb(AColor));
    FrameRect(DC, &R, brush);
    DeleteObject(brush);
}

void FrameOffice11SelectedRect(HDC DC, const TRect &R)
{
    if (IsButtonFaceBlack()) {
        FrameRectWithColor(DC, R, clHighlightText);
        return;
    }
    HBRUSH brush = Office11Resources().SelectedBorderBrush;
    if (brush != nullptr) {
        FrameRect(DC, &R, brush);
    } else {
        FrameRectWithColor(DC, R, Office11Colors().Office11SelectedBorderColor);
    }
}

// --- grips and arrows ---

void DrawOffice11GripDots(
    HDC DC, const TRect &R, bool AVerticalRun, HBRUSH ADarkBrush, HBRUSH ALightBrush)
{
    HBRUSH dark = ADarkBrush;
    HBRUSH light = ALightBrush;
    HBRUSH tempDark = nullptr;
    HBRUSH tempLight = nullptr;
    if (dark == nullptr) {
        dark = Office11Resources().GripDarkBrush;
        if (dark == nullptr) {
            dark = tempDark = CreateSolidBrush(Rgb(Office11Colors().Office11GripDarkColor));
        }
    }
    if (light == nullptr) {
        light = Office11Resources().GripLightBrush;
        if (light == nullptr) {
            light = tempLight = CreateSolidBrush(Rgb(Office11Colors().Office11GripLightColor));
        }
    }
    const Integer across = AVerticalRun ? R.Width() : R.Height();
    const Integer r = across % 4;
    const Integer shift = r <= 1 ? r : r / 2;
    Integer x = R.Left + (AVerticalRun ? shift : 0);
    Integer y = R.Top + (AVerticalRun ? 0 : shift);
    while (AVerticalRun ? y + 4 <= R.Bottom : x + 4 <= R.Right) {
        const TRect lightSquare{x + 1, y + 1, x + 3, y + 3};
        const TRect darkSquare{x, y, x + 2, y + 2};
        FillRect(DC, &lightSquare, light);
        FillRect(DC, &darkSquare, dark);
        if (AVerticalRun) {
            y += 4;
        } else {
            x += 4;
        }
    }
    if (tempDark != nullptr) {
        DeleteObject(tempDark);
    }
    if (tempLight != nullptr) {
        DeleteObject(tempLight);
    }
}

void DrawOffice11SizeGrip(HDC DC, const TRect &R, TColor ADarkColor, TColor ALightColor)
{
    HBRUSH dark = ADarkColor != clDefault ? CreateSolidBrush(Rgb(ADarkColor)) : nullptr;
    HBRUSH light = ALightColor != clDefault ? CreateSolidBrush(Rgb(ALightColor)) : nullptr;
    TRect row{R.Right - 12, R.Bottom - 3, R.Right, R.Bottom};
    for (int i = 0; i < 3; ++i) {
        DrawOffice11GripDots(DC, row, false, dark, light);
        row.Left += 4;
        row.Top -= 4;
        row.Bottom -= 4;
    }
    if (dark != nullptr) {
        DeleteObject(dark);
    }
    if (light != nullptr) {
        DeleteObject(light);
    }
}

void DrawOffice11ItemArrowSized(HDC DC,
                                const TRect &R,
                                bool ADownward,
                                Integer ASize,
                                bool ASelected,
                                bool AEnabled,
                                bool /*AFlat*/)
{
    TColor color = Office11Colors().Office11TextColor;
    if (!AEnabled) {
        color = Office11Colors().Office11DisabledTextColor;
    } else if (ASelected && IsButtonFaceWhite()) {
        color = clWhite;
    }
    const Integer size = ASize;
    TPoint points[3];
    if (!ADownward) {
        const Integer x = (R.Left + R.Right - size) / 2;
        const Integer y = (R.Top + R.Bottom - 2 * size + 1) / 2;
        points[0] = {x, y};
        points[1] = {x, y + 2 * size - 2};
        points[2] = {x + size - 1, y + size - 1};
    } else {
        const Integer x = (R.Left + R.Right - 2 * size + 1) / 2;
        const Integer y = (R.Top + R.Bottom - size) / 2;
        points[0] = {x, y};
        points[1] = {x + 2 * size - 2, y};
        points[2] = {x + size - 1, y + size - 1};
    }
    HPEN pen = CreatePen(PS_SOLID, 1, Rgb(color));
    HBRUSH brush = CreateSolidBrush(Rgb(color));
    HGDIOBJ oldPen = SelectObject(DC, pen);
    HGDIOBJ oldBrush = SelectObject(DC, brush);
    Polygon(DC, points, 3);
    SelectObject(DC, oldBrush);
    SelectObject(DC, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

void DrawOffice11ItemArrow(
    HDC DC, const TRect &R, bool ADownward, bool AEnabled, bool ASelected, bool AFlat)
{
    const Integer s = ADownward ? R.Width() - 8 : R.Height() - 6;
    const Integer size = std::max((s - 1) / 2 + s % 2, 3);
    DrawOffice11ItemArrowSized(DC, R, ADownward, size, ASelected, AEnabled, AFlat);
}
