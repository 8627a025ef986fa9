/*
 * Works out one set of interface colours and keeps it, with the brushes and small bitmaps made
 * from it, in a single static state. The colours come mainly from a fixed table when a known
 * visual style is active, and otherwise from the system colours and mixes of them. Colour queries
 * compute the set on first demand, while brushes and bitmaps exist only while the reference count
 * is above zero. The cached values do not follow a change of theme or system colours until
 * ReloadOffice11Colors runs or a first reference is taken again. The mixing helpers at the end
 * hold no state.
 */
#include "ui/common/graphics/office11_colors.h"

#include "platform/win/arithmetic.h"
#include "platform/win/gdi/gdi.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/internal/color_channels.h"
#include "ui/common/graphics/themes.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

using namespace color_channels;

// ComputeColors addresses the table by literal index 0 to 48, so a colour inserted in the middle
// would shift the meaning of those after it.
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

// TColor keeps red in the lowest byte, the reverse of the table's notation, so the channels have
// to be swapped: 0xDDECFE is red 0xDD, green 0xEC, blue 0xFE and becomes 0x00FEECDD.
TColor FromHex(Cardinal Rgb)
{
    return static_cast<TColor>(RGB(Byte(Rgb >> 16), Byte(Rgb >> 8), Byte(Rgb)));
}

// The cached result and its users. Colors and the values derived with it are valid once Computed
// is set; Resources holds live handles only while RefCount is above zero.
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

// Reads the current value as plain RGB, not as a symbolic system colour, so a stored result stays
// as it was when the user changes the system colours.
TColor SysColor(Integer AIndex)
{
    return static_cast<TColor>(GetSysColor(AIndex));
}

// Visual styles that are off, a failed theme query and an unknown colour name all end in osNone,
// which sends ComputeColors to the system colours.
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
    // Up to Windows major version 5 only the Luna theme file is accepted. From version 6 any file
    // name passes and the colour name alone decides, so a theme there that reports NormalColor
    // counts as blue.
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

// Fills the set from one of two branches, then derives the shared entries. It leaves the brushes
// and bitmaps alone, so a caller that holds resources must rebuild them afterwards. Some later
// entries copy earlier ones, so the order of assignments matters.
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
        // The schemes must keep the enum values 1 to 3 in the table's row order, because the row
        // index is the value less one. osNone does not reach this branch.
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
        // The three shares are face, highlight and window. They may be negative, and here -15, 29
        // and 86 add up to 100.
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
    // Both branches must have set Office11MarkColors2 and Office11BarColor2 by now. For the blue
    // row the first mix is half of 0x003591 and half of 0x7BA4E0, which gives (62, 109, 185)
    // before the match to the screen's colours.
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
    // The width comes from the first row, so each row must be at least that long and the list must
    // not be empty. The caller owns the returned bitmap.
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
                // Nine grey levels in steps of 25: '1' is 40, '5' is 140 and '9' is 240.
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

// Turns the grey levels of the drawn picture into a ramp between the two background colours,
// leaving background and black pixels as they are. It makes two passes, because the darkest and
// lightest greys must be known before a pixel can be placed between them.
void RecolorSubMenuExpandBitmap(TBitmap *Bitmap, const TqxOffice11ColorSet &C)
{
    TRGBColors pixels;
    if (!GetBitmapPixels(Bitmap, true, pixels)) {
        return;
    }
    // The first pixel serves as the sample for the background, so the corners of the picture have
    // to stay empty.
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
    // Two equal colours would flatten the picture into one tone, so the second is replaced by
    // black, or by white when the first is black.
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
        // The darkest grey takes the second colour and the lightest the first. With greys 40 and
        // 240, level 40 gives 0 percent, level 240 gives 100 and level 140 would give 50.
        const Integer percent
            = spread > 0 ? MulDiv(Integer((p >> 16) & 0xFF) - lowest, 100, spread) : 100;
        p = ColorToPixel(MixColors(first, second, percent), Byte(p >> 24));
    }
    SetBitmapPixels(Bitmap, pixels, true);
}

// Writes over the handles without releasing them, so it may run only when Resources is empty, and
// after ComputeColors, whose colours it turns into brushes. FreeResources must list each brush and
// bitmap made here.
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
    r.ControlBrush = brush(c.Office11MenuColor2);
    r.InPlaceSubItemBrush = brush(c.Office11HeaderColor);

    // The fuchsia border supplies the background sample for the recolouring that follows, and '1'
    // and '9' become the two ends of its colour ramp.
    r.SubMenuExpandBitmap = BitmapFromRows({"..........",
                                            ".1..9.....",
                                            "..1..9....",
                                            "...1..9...",
                                            "..1..9....",
                                            ".1..9.....",
                                            ".........."},
                                           clFuchsia);
    RecolorSubMenuExpandBitmap(r.SubMenuExpandBitmap, c);
    r.ExpandMinusBitmap = BitmapFromRows({"ooooooooooo",
                                          "owwwwwwwwwo",
                                          "owwwwwwwwwo",
                                          "owwwwwwwwwo",
                                          "owwwwwwwwwo",
                                          "oww#####wwo",
                                          "owwwwwwwwwo",
                                          "owwwwwwwwwo",
                                          "owwwwwwwwwo",
                                          "owwwwwwwwwo",
                                          "ooooooooooo"},
                                         clWhite);
    r.ExpandPlusBitmap = BitmapFromRows({"ooooooooooo",
                                         "owwwwwwwwwo",
                                         "owwwwwwwwwo",
                                         "owwww#wwwwo",
                                         "owwww#wwwwo",
                                         "oww#####wwo",
                                         "owwww#wwwwo",
                                         "owwww#wwwwo",
                                         "owwwwwwwwwo",
                                         "owwwwwwwwwo",
                                         "ooooooooooo"},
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
                     r.MarkBrush,
                     r.ControlBrush,
                     r.InPlaceSubItemBrush}) {
        if (b != nullptr) {
            DeleteObject(b);
        }
    }
    for (TBitmap *b : {r.SubMenuExpandBitmap, r.ExpandMinusBitmap, r.ExpandPlusBitmap}) {
        if (b != nullptr) {
            b->Free();
        }
    }
    // Clearing the handles keeps a second call from deleting them twice and shows readers that
    // nothing is there.
    r = TqxOffice11Resources{};
}

// Gives the colour queries a set without requiring a reference. Only the first demand computes;
// later ones return the cached state, whatever has changed in the system since.
const TOffice11State &Computed()
{
    TOffice11State &s = State();
    if (!s.Computed) {
        ComputeColors(s);
    }
    return s;
}

} // namespace

const TqxOffice11ColorSet &Office11Colors()
{
    return Computed().Colors;
}

// Goes to State() directly and creates nothing, so callers need a reference from
// AddOffice11ColorsRef first. Handles copied from here die with the last reference or at a reload.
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

// The first reference recomputes the colours even when they are cached, so the brushes match the
// current system settings; further references only count. Each call needs one matching
// ReleaseOffice11ColorsRef.
void AddOffice11ColorsRef()
{
    TOffice11State &s = State();
    if (s.RefCount++ == 0) {
        ComputeColors(s);
        CreateResources(s);
    }
}

// A call without a matching reference is ignored, so the count does not go below zero. The last
// release frees brushes and bitmaps but keeps the colours.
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

// The colours come first because CreateResources reads them. Without references there is nothing
// to rebuild, and the next first reference creates the resources from scratch.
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

// APercent is the share of AColor1. Both parts are rounded separately, so their sum can pass 255:
// two channels of 255 at 50 percent give 128 + 128 = 256, which is capped. The result is matched
// to the screen's colours.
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

// APercent is the share of the colour that remains; 100 keeps its channels and 0 gives black.
// Unlike in MixColors, the result is not matched to the screen. Halves round to the even number,
// so 255 at 50 percent is 127.5 and becomes 128.
TColor MixWithBlack(TColor AColor, Integer APercent)
{
    const TChannels c = Channels(AColor);
    auto ch = [&](Integer v) { return Integer(RoundBankers(v * APercent / 100.0)); };
    return static_cast<TColor>(Pack({ch(c.R), ch(c.G), ch(c.B)}));
}

// APercent is again the share of the colour that remains, but the distance to 255 is scaled
// instead of the value: channel 0 at 75 percent gives 255 - 191.25 = 63.75, rounded to 64.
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

// The light variant maps a face channel from 0..255 onto 128..255, so 212 becomes 105 + 128 = 233.
// The other lifts it by at most 4: 0 becomes 4, 240 becomes 241 and 255 stays 255.
TColor GetNavPaneCaptionColor(bool ALight)
{
    const TChannels f = Channels(SysColor(COLOR_BTNFACE));
    auto ch = [&](Integer v) { return ALight ? v * 127 / 255 + 128 : (v - v * 4 / 255 + 4) % 256; };
    return GetNearestScreenColor(static_cast<TColor>(Pack({ch(f.R), ch(f.G), ch(f.B)})));
}
