/*
 * Loads pictures, fonts and a border colour from the shell's style module into one counted set for
 * the process. Load fills the owning pointers from the module's bitmaps and its style sheet, then
 * UpdateView publishes them as plain pointers in the View structure that callers read. Free
 * deletes the objects and blanks the View together, so it holds no pointer to a deleted object.
 * The bitmap and style sheet loaders look the module up themselves and also work without a
 * reference on the set.
 */
#include "ui/navbar/painters/shell_style_resources.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/shell/shell_style.h"
#include "ui/navbar/painters/graphics_helpers.h"

#include <array>
#include <memory>

namespace {

// The module's picture numbers.
constexpr Integer SpecialCaptionId = 110;
constexpr Integer CaptionId = 112;
constexpr Integer BackgroundId = 114;
/// By ShellStyleSignIndex: normal expanded, expanded hot, collapsed, collapsed hot, then the
/// special group's four.
constexpr std::array<Integer, 8> SignIds = {100, 101, 102, 103, 104, 105, 106, 107};

// The smart pointers own the objects and View repeats them as plain pointers for callers. Whoever
// changes an owner must bring View up to date as well.
struct TShellStyleSet
{
    HMODULE Module = nullptr;
    std::unique_ptr<TBitmap> SpecialCaption;
    std::unique_ptr<TBitmap> Caption;
    std::unique_ptr<TBitmap> Background;
    std::array<std::unique_ptr<TBitmap>, 8> Signs;
    std::unique_ptr<TFont> LinkFont;
    std::unique_ptr<TFont> HotLinkFont;
    std::unique_ptr<TFont> CaptionFont;
    std::unique_ptr<TFont> HotCaptionFont;
    // GroupBorderColor has no owning counterpart: it lives here alone and the style sheet parser
    // writes it directly.
    TqxNavBarShellStyleResources View;
    Integer RefCount = 0;
};

TShellStyleSet &Set()
{
    static TShellStyleSet set;
    return set;
}

// Leaves GroupBorderColor alone, since LoadShellStyleFonts has already stored it in the view.
void UpdateView()
{
    TShellStyleSet &s = Set();
    TqxNavBarShellStyleResources &v = s.View;
    v.SpecialCaption = s.SpecialCaption.get();
    v.Caption = s.Caption.get();
    v.Background = s.Background.get();
    for (std::size_t i = 0; i < s.Signs.size(); ++i) {
        v.Signs[i] = s.Signs[i].get();
    }
    v.LinkFont = s.LinkFont.get();
    v.HotLinkFont = s.HotLinkFont.get();
    v.CaptionFont = s.CaptionFont.get();
    v.HotCaptionFont = s.HotCaptionFont.get();
}

void LoadShellStyleBitmaps()
{
    TShellStyleSet &s = Set();
    s.SpecialCaption = LoadShellStyleBitmap(SpecialCaptionId);
    s.Caption = LoadShellStyleBitmap(CaptionId);
    // The place in SignIds is the sign index. A special, collapsed, hot sign has index 4 + 2 + 1 =
    // 7 and so comes from picture 107.
    for (std::size_t i = 0; i < SignIds.size(); ++i) {
        s.Signs[i] = LoadShellStyleBitmap(SignIds[i]);
    }
    s.Background = LoadShellStyleBitmap(BackgroundId);
}

void LoadShellStyleFonts()
{
    TShellStyleSet &s = Set();
    // A missing sheet arrives as empty text, so the fonts are still created below and View gets no
    // null font pointers.
    const TqxStyleSheetParser sheet(LoadShellStyleSheet(QStringLiteral("CPWEBVW.CSS")));
    for (auto *font : {&s.LinkFont, &s.HotLinkFont, &s.CaptionFont, &s.HotCaptionFont}) {
        *font = std::make_unique<TFont>();
        CreateMessageFont(font->get());
    }
    // The selectors keep their trailing space: "A " is not "A:HOVER".
    for (TFont *font :
         {s.CaptionFont.get(), s.HotCaptionFont.get(), s.LinkFont.get(), s.HotLinkFont.get()}) {
        // The rules are laid over the message font from general to specific, so their order
        // matters. The hot link font, for instance, goes through BODY, A and then A:HOVER.
        sheet.ParseFont(font, QStringLiteral("BODY "));
    }
    for (TFont *font : {s.LinkFont.get(), s.HotLinkFont.get()}) {
        sheet.ParseFont(font, QStringLiteral("A "));
    }
    for (TFont *font : {s.CaptionFont.get(), s.HotCaptionFont.get()}) {
        sheet.ParseFont(font, QStringLiteral(".LEARNABOUTCAPTION "));
    }
    // Applied last so that the hover rule has the final word over the plain link and caption
    // rules.
    for (TFont *font : {s.HotCaptionFont.get(), s.HotLinkFont.get()}) {
        sheet.ParseFont(font, QStringLiteral("A:HOVER "));
    }
    sheet.ParseBorderColor(s.View.GroupBorderColor, QStringLiteral(".LEARNABOUTBOX"));
}

void Load()
{
    Set().Module = SHGetShellStyleHInstance();
    LoadShellStyleBitmaps();
    LoadShellStyleFonts();
    // Must come last, because it copies the pointers that the two loads have just replaced.
    UpdateView();
}

void Free()
{
    TShellStyleSet &s = Set();
    s.Module = nullptr;
    s.SpecialCaption.reset();
    s.Caption.reset();
    s.Background.reset();
    for (auto &sign : s.Signs) {
        sign.reset();
    }
    s.LinkFont.reset();
    s.HotLinkFont.reset();
    s.CaptionFont.reset();
    s.HotCaptionFont.reset();
    // Drops the published pointers together with the objects and sets the border colour back to
    // clNone, so a reload does not inherit the old colour. RefCount is left out on purpose of
    // RefreshShellStyleResources, which frees and loads under unchanged references.
    s.View = {};
}

} // namespace

const TqxNavBarShellStyleResources &NavBarShellStyleResources()
{
    return Set().View;
}

void AddRefShellStyleResources()
{
    // The count rises after Load, so a load that throws leaves it at 0 and the next reference
    // loads again.
    if (Set().RefCount == 0) {
        Load();
    }
    ++Set().RefCount;
}

void RefreshShellStyleResources()
{
    // The View object stays in place, but its pictures and fonts are replaced; pointers copied out
    // of it earlier are invalid afterwards.
    if (Set().RefCount > 0) {
        Free();
        Load();
    }
}

void ReleaseShellStyleResources()
{
    // The first test keeps a surplus release from taking the count below zero; the decrement runs
    // only when it passes.
    if (Set().RefCount > 0 && --Set().RefCount == 0) {
        Free();
    }
}

Integer NavBarShellStyleResourcesRefCount()
{
    return Set().RefCount;
}

bool HasShellStyleModule()
{
    return Set().Module != nullptr;
}

std::unique_ptr<TBitmap> LoadShellStyleBitmap(Integer AId)
{
    const HMODULE module = SHGetShellStyleHInstance();
    // The resource is looked up before loading, so a module that lacks this number gives null just
    // as a missing module does.
    if (module == nullptr || !FindModuleResource(module, RT_BITMAP, AId)) {
        return nullptr;
    }
    HBITMAP handle = LoadModuleBitmap(module, AId);
    if (handle == nullptr) {
        return nullptr;
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetHandle(handle);
    return bitmap;
}

QString LoadShellStyleSheet(const QString &AName)
{
    const HMODULE module = SHGetShellStyleHInstance();
    if (module == nullptr || !FindModuleResource(module, RT_HTML, 0, AName)) {
        return {};
    }
    QByteArray bytes = LoadModuleHtml(module, AName);
    const qsizetype zero = bytes.indexOf('\0');
    // Cuts off the terminator and whatever follows it: the bytes of "BODY {}" with two zero bytes
    // behind them become those seven characters. The parser would otherwise receive the zeros as
    // text.
    if (zero >= 0) {
        bytes.truncate(zero);
    }
    return QString::fromLatin1(bytes);
}

void CreateMessageFont(TFont *AFont)
{
    // The font takes a copy of the handle's description.
    NONCLIENTMETRICS metrics{};
    if (SystemParametersInfo(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0) != 0) {
        if (HFONT handle = CreateFontIndirect(&metrics.lfMessageFont)) {
            AFont->SetHandle(handle);
            DeleteObject(handle);
            return;
        }
    }
    // A stock object belongs to the system, so unlike the created font it needs no DeleteObject.
    AFont->SetHandle(HFONT(GetStockObject(DEFAULT_GUI_FONT)));
}
