#include "platform/win/gdi/theme_parts.h"

#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"

#include <QStringList>

#include <algorithm>
#include <array>

class TThemeData
{
public:
    explicit TThemeData(const char16_t *AName)
        : Name(QString::fromUtf16(AName))
    {}
    QString Name;
};

namespace {

bool &PartsAvailable()
{
    static bool available = false;
    return available;
}

enum TClass { cExplorerBar, cTab, cToolBar, cButton, cScrollBar, cCount };

std::array<TThemeData, cCount> &Themes()
{
    static std::array<TThemeData, cCount> themes{TThemeData(u"ExplorerBar"),
                                                 TThemeData(u"Tab"),
                                                 TThemeData(u"ToolBar"),
                                                 TThemeData(u"Button"),
                                                 TThemeData(u"ScrollBar")};
    return themes;
}

Integer ClassOf(HTHEME theme)
{
    for (Integer i = 0; i < cCount; ++i) {
        if (theme == &Themes()[size_t(i)]) {
            return i;
        }
    }
    return -1;
}

Byte Mix(Byte a, Byte b, Integer i, Integer n)
{
    return n <= 1 ? a : Byte(a + (Integer(b) - Integer(a)) * i / (n - 1));
}

COLORREF MixColor(COLORREF a, COLORREF b, Integer i, Integer n)
{
    return RGB(Mix(GetRValue(a), GetRValue(b), i, n),
               Mix(GetGValue(a), GetGValue(b), i, n),
               Mix(GetBValue(a), GetBValue(b), i, n));
}

void Fill(HDC dc, const TRect &r, COLORREF color)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top) {
        return;
    }
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void VerticalGradient(HDC dc, const TRect &r, COLORREF top, COLORREF bottom)
{
    const Integer n = r.Bottom - r.Top;
    for (Integer y = 0; y < n; ++y) {
        Fill(dc, {r.Left, r.Top + y, r.Right, r.Top + y + 1}, MixColor(top, bottom, y, n));
    }
}

void HorizontalGradient(HDC dc, const TRect &r, COLORREF left, COLORREF right)
{
    const Integer n = r.Right - r.Left;
    for (Integer x = 0; x < n; ++x) {
        Fill(dc, {r.Left + x, r.Top, r.Left + x + 1, r.Bottom}, MixColor(left, right, x, n));
    }
}

/// A one-pixel frame whose four corner pixels are left out (a softly rounded edge).
void RoundedFrame(HDC dc, const TRect &r, COLORREF color)
{
    Fill(dc, {r.Left + 1, r.Top, r.Right - 1, r.Top + 1}, color);
    Fill(dc, {r.Left + 1, r.Bottom - 1, r.Right - 1, r.Bottom}, color);
    Fill(dc, {r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, color);
    Fill(dc, {r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, color);
}

TRect Inflated(const TRect &r, Integer d)
{
    return {r.Left + d, r.Top + d, r.Right - d, r.Bottom - d};
}

/// A filled arrow of four rows pointing up or down, centred in the rectangle.
void Arrow(HDC dc, const TRect &r, bool up, COLORREF color)
{
    const Integer cx = (r.Left + r.Right) / 2;
    const Integer top = (r.Top + r.Bottom) / 2 - 2;
    for (Integer i = 0; i < 4; ++i) {
        const Integer half = up ? i : 3 - i;
        Fill(dc, {cx - half, top + i, cx + half + 1, top + i + 1}, color);
    }
}

// The blue scheme's colours.
constexpr COLORREF BarTop = RGB(123, 162, 231);
constexpr COLORREF BarBottom = RGB(99, 117, 214);
constexpr COLORREF GroupFill = RGB(214, 223, 247);
constexpr COLORREF GroupBorder = RGB(255, 255, 255);
constexpr COLORREF HeadLeft = RGB(255, 255, 255);
constexpr COLORREF HeadRight = RGB(198, 211, 247);
constexpr COLORREF SpecialHeadLeft = RGB(0, 73, 181);
constexpr COLORREF SpecialHeadRight = RGB(41, 93, 206);
constexpr COLORREF HeadText = RGB(33, 93, 198);

// Explorer bar parts.
constexpr Integer EbHeaderBackground = 1;
constexpr Integer EbNormalGroupBackground = 5;
constexpr Integer EbNormalGroupHead = 8;
constexpr Integer EbSpecialGroupBackground = 9;
constexpr Integer EbSpecialGroupHead = 12;

HRESULT ExplorerBarColor(Integer part, Integer property, COLORREF &color)
{
    switch (part) {
    case EbHeaderBackground:
        if (property == TMT_GRADIENTCOLOR1 || property == TMT_GRADIENTCOLOR2) {
            color = property == TMT_GRADIENTCOLOR1 ? BarTop : BarBottom;
            return S_OK;
        }
        break;
    case EbNormalGroupBackground:
    case EbSpecialGroupBackground:
        if (property == TMT_BORDERCOLOR) {
            color = GroupBorder;
            return S_OK;
        }
        if (property == TMT_FILLCOLOR || property == TMT_GRADIENTCOLOR1
            || property == TMT_GRADIENTCOLOR2) {
            color = GroupFill;
            return S_OK;
        }
        break;
    case EbNormalGroupHead:
    case EbSpecialGroupHead: {
        // The heads are gradients only: they have no fill colour.
        const bool special = part == EbSpecialGroupHead;
        if (property == TMT_GRADIENTCOLOR1) {
            color = special ? SpecialHeadLeft : HeadLeft;
            return S_OK;
        }
        if (property == TMT_GRADIENTCOLOR2) {
            color = special ? SpecialHeadRight : HeadRight;
            return S_OK;
        }
        if (property == TMT_TEXTCOLOR) {
            color = special ? RGB(255, 255, 255) : HeadText;
            return S_OK;
        }
        break;
    }
    default:
        break;
    }
    return E_FAIL;
}

HRESULT DrawExplorerBar(HDC dc, Integer part, const TRect &r)
{
    COLORREF c1 = 0;
    COLORREF c2 = 0;
    switch (part) {
    case EbHeaderBackground:
        VerticalGradient(dc, r, BarTop, BarBottom);
        return S_OK;
    case EbNormalGroupBackground:
    case EbSpecialGroupBackground:
        Fill(dc, r, GroupFill);
        Fill(dc, {r.Left, r.Top, r.Left + 1, r.Bottom}, GroupBorder);
        Fill(dc, {r.Right - 1, r.Top, r.Right, r.Bottom}, GroupBorder);
        Fill(dc, {r.Left, r.Bottom - 1, r.Right, r.Bottom}, GroupBorder);
        return S_OK;
    case EbNormalGroupHead:
    case EbSpecialGroupHead:
        ExplorerBarColor(part, TMT_GRADIENTCOLOR1, c1);
        ExplorerBarColor(part, TMT_GRADIENTCOLOR2, c2);
        HorizontalGradient(dc, r, c1, c2);
        return S_OK;
    default:
        return E_FAIL;
    }
}

HRESULT DrawTab(HDC dc, Integer part, const TRect &r)
{
    constexpr Integer TabBody = 10;
    if (part != TabBody) {
        return E_FAIL;
    }
    VerticalGradient(dc, r, RGB(252, 252, 254), RGB(236, 235, 230));
    return S_OK;
}

HRESULT DrawToolBar(HDC dc, Integer part, Integer state, const TRect &r)
{
    constexpr Integer ToolBarButton = 1;
    if (part != ToolBarButton) {
        return E_FAIL;
    }
    // 1 normal (nothing drawn), 2 hot, 3 pressed, 4 disabled, 5 checked, 6 hot and checked.
    switch (state) {
    case 2:
        VerticalGradient(dc, Inflated(r, 1), RGB(255, 255, 255), RGB(225, 224, 216));
        RoundedFrame(dc, r, RGB(206, 206, 195));
        break;
    case 3:
    case 5:
    case 6:
        VerticalGradient(dc, Inflated(r, 1), RGB(221, 220, 212), RGB(242, 241, 236));
        RoundedFrame(dc, r, RGB(143, 143, 131));
        break;
    default:
        break;
    }
    return S_OK;
}

HRESULT DrawButton(HDC dc, Integer part, Integer state, const TRect &r)
{
    constexpr Integer PushButton = 1;
    if (part != PushButton) {
        return E_FAIL;
    }
    // 1 normal, 2 hot, 3 pressed, 4 disabled, 5 default.
    const TRect inner = Inflated(r, 1);
    if (state == 3) {
        VerticalGradient(dc, inner, RGB(226, 225, 218), RGB(240, 240, 234));
    } else if (state == 4) {
        Fill(dc, inner, RGB(245, 244, 234));
    } else {
        VerticalGradient(dc, inner, RGB(255, 255, 255), RGB(236, 235, 230));
    }
    if (state == 2 || state == 5) {
        // A two-pixel coloured rim inside the frame: orange while hot, blue for the default.
        const COLORREF rim = state == 2 ? RGB(248, 179, 48) : RGB(152, 180, 246);
        const TRect in = Inflated(r, 1);
        Fill(dc, {in.Left, in.Top, in.Right, in.Top + 2}, rim);
        Fill(dc, {in.Left, in.Bottom - 2, in.Right, in.Bottom}, rim);
        Fill(dc, {in.Left, in.Top, in.Left + 2, in.Bottom}, rim);
        Fill(dc, {in.Right - 2, in.Top, in.Right, in.Bottom}, rim);
    }
    RoundedFrame(dc, r, state == 4 ? RGB(201, 199, 186) : RGB(0, 60, 116));
    return S_OK;
}

HRESULT DrawScrollBar(HDC dc, Integer part, Integer state, const TRect &r)
{
    constexpr Integer ArrowButton = 1;
    if (part != ArrowButton || state < 1 || state > 16) {
        return E_FAIL;
    }
    // States 1-4 up, 5-8 down, 9-12 left, 13-16 right; within each: normal, hot, pressed,
    // disabled. Left and right draw as up and down.
    const Integer kind = (state - 1) % 4;
    const bool up = (state - 1) / 4 % 2 == 0;
    COLORREF top = RGB(200, 214, 251);
    COLORREF bottom = RGB(180, 200, 251);
    if (kind == 1) {
        top = RGB(221, 231, 254);
        bottom = RGB(196, 213, 254);
    } else if (kind == 2) {
        top = RGB(152, 177, 233);
        bottom = RGB(172, 196, 245);
    } else if (kind == 3) {
        top = bottom = RGB(238, 237, 229);
    }
    VerticalGradient(dc, Inflated(r, 1), top, bottom);
    RoundedFrame(dc, r, kind == 3 ? RGB(232, 232, 223) : RGB(255, 255, 255));
    Arrow(dc, r, up, kind == 3 ? RGB(201, 199, 186) : RGB(77, 97, 133));
    return S_OK;
}

} // namespace

void SetThemePartsAvailable(bool available)
{
    PartsAvailable() = available;
}

bool ThemePartsAvailable()
{
    return PartsAvailable();
}

namespace theme_parts {

HTHEME Open(const QString &classList)
{
    for (const QString &name : classList.split(QLatin1Char(';'))) {
        const QString trimmed = name.trimmed();
        for (TThemeData &theme : Themes()) {
            if (trimmed.compare(theme.Name, Qt::CaseInsensitive) == 0) {
                return &theme;
            }
        }
    }
    return nullptr;
}

bool Known(HTHEME theme)
{
    return ClassOf(theme) >= 0;
}

QString ClassName(HTHEME theme)
{
    return Known(theme) ? theme->Name : QString();
}

HRESULT DrawBackground(HTHEME theme, HDC dc, Integer part, Integer state, const TRect &rect)
{
    if (dc == nullptr) {
        return E_FAIL;
    }
    switch (ClassOf(theme)) {
    case cExplorerBar:
        return DrawExplorerBar(dc, part, rect);
    case cTab:
        return DrawTab(dc, part, rect);
    case cToolBar:
        return DrawToolBar(dc, part, state, rect);
    case cButton:
        return DrawButton(dc, part, state, rect);
    case cScrollBar:
        return DrawScrollBar(dc, part, state, rect);
    default:
        return E_HANDLE;
    }
}

HRESULT Color(HTHEME theme, Integer part, Integer state, Integer property, COLORREF *color)
{
    (void)state;
    if (!Known(theme)) {
        return E_HANDLE;
    }
    COLORREF value = 0;
    if (color == nullptr || ClassOf(theme) != cExplorerBar
        || ExplorerBarColor(part, property, value) != S_OK) {
        return E_FAIL;
    }
    *color = value;
    return S_OK;
}

HRESULT PartSize(HTHEME theme, Integer part, Integer state, const TRect *rect, TSize *size)
{
    (void)state;
    if (!Known(theme)) {
        return E_HANDLE;
    }
    if (size == nullptr) {
        return E_FAIL;
    }
    TSize answer{};
    switch (ClassOf(theme)) {
    case cScrollBar:
        answer = {17, 17};
        break;
    case cButton:
    case cToolBar:
        answer = {6, 6}; // the frame and the rim round the content
        break;
    case cExplorerBar:
        answer = part == EbNormalGroupHead || part == EbSpecialGroupHead ? TSize{22, 25} : TSize{};
        break;
    default:
        break;
    }
    if (answer.cx == 0 && rect != nullptr) {
        answer = {rect->Right - rect->Left, rect->Bottom - rect->Top};
    }
    *size = answer;
    return S_OK;
}

HRESULT ContentRect(HTHEME theme, Integer part, Integer state, const TRect &bounds, TRect *content)
{
    (void)part;
    (void)state;
    if (!Known(theme)) {
        return E_HANDLE;
    }
    if (content == nullptr) {
        return E_FAIL;
    }
    const Integer margin = ClassOf(theme) == cButton ? 3 : ClassOf(theme) == cTab ? 0 : 1;
    *content = Inflated(bounds, margin);
    return S_OK;
}

} // namespace theme_parts
