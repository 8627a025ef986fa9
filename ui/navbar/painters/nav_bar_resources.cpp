/*
 * Keeps process-wide sets of drawn bitmaps and one table of colours that navigation bar views
 * share. The advanced explorer bar set and the navigation pane set go through the counting in
 * TBitmapSet: the first AddRef draws the bitmaps, Refresh draws them again while a reference is
 * held, and the last Release deletes them. The Office 2003 signs use the same container but bypass
 * its count, so their load and free calls act at once. The getters hand out plain pointers that
 * the sets own, which become invalid as soon as a set is refreshed or freed.
 */
#include "ui/navbar/painters/nav_bar_resources.h"

#include "platform/win/colors.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/navbar/painters/graphics_helpers.h"

#include <array>
#include <memory>

namespace {

/// A reference count with the bitmaps it guards.
template<std::size_t N>
struct TBitmapSet
{
    // Owned here; an empty slot makes Get return null, which is the state before loading and after
    // Free.
    std::array<std::unique_ptr<TBitmap>, N> Bitmaps;
    Integer RefCount = 0;

    TBitmap *Get(std::size_t AIndex) const { return Bitmaps[AIndex].get(); }
    void Free()
    {
        for (auto &bitmap : Bitmaps) {
            bitmap.reset();
        }
    }
    /// The first reference loads.
    template<class Load>
    void AddRef(Load ALoad)
    {
        // The count goes up after ALoad has returned, so a load that throws leaves the set
        // unreferenced and the next AddRef tries again.
        if (RefCount == 0) {
            ALoad();
        }
        ++RefCount;
    }
    template<class Load>
    void Refresh(Load ALoad)
    {
        // The count stays as it is, so holders keep their references, but the old bitmaps are
        // deleted first. A pointer fetched through Get before a refresh must be fetched again.
        if (RefCount > 0) {
            Free();
            ALoad();
        }
    }
    void Release()
    {
        // A surplus release is ignored. Without this test the count would drop to -1 and the next
        // AddRef would skip its load.
        if (RefCount == 0) {
            return;
        }
        if (--RefCount == 0) {
            Free();
        }
    }
};

// The colours sit outside the counted part: Free resets the bitmaps alone, so the last computed
// colours remain readable after the final release.
struct TAdvExplorerBarSet : TBitmapSet<2>
{
    TqxNavBarAdvExplorerBarColors Colors{};
};

TAdvExplorerBarSet &AdvExplorerBarSet()
{
    static TAdvExplorerBarSet set;
    return set;
}

void LoadAdvExplorerBarSignBitmaps()
{
    // Slot 0 holds the sign drawn for false and slot 1 the one for true; NavBarAdvExplorerBarSign
    // relies on this order.
    AdvExplorerBarSet().Bitmaps = {DrawAdvExplorerBarSign(false), DrawAdvExplorerBarSign(true)};
}

TBitmapSet<2> &Office11Signs()
{
    static TBitmapSet<2> set;
    return set;
}

TBitmapSet<NavPaneBitmapKindCount> &NavPaneBitmaps()
{
    static TBitmapSet<NavPaneBitmapKindCount> set;
    return set;
}

void LoadNavPaneBitmaps()
{
    // The enumerator's value is the slot number, so NavBarNavPaneBitmap can index by a plain cast.
    // The kinds must therefore stay contiguous from 0.
    for (Integer kind = 0; kind < NavPaneBitmapKindCount; ++kind) {
        NavPaneBitmaps().Bitmaps[kind] = DrawNavPaneBitmap(TqxNavPaneBitmapKind(kind));
    }
}

} // namespace

// --- the advanced explorer bar set ---

TqxNavBarAdvExplorerBarColors CalcNavBarAdvExplorerBarColors()
{
    // Per scheme (blue, olive, silver): background 1 and 2, text, hot text, group background,
    // caption 1 and 2, special caption 1 and 2, sign, (unused), special caption hot text.
    static constexpr TColor schemes[3][12] = {
        {0xE7A27B,
         0xD67563,
         0xC65D21,
         0xFF8E42,
         0xF7DFD6,
         0xFFFFFF,
         0xF7D3C6,
         0xB54900,
         0xCE5D29,
         0xA53C00,
         0,
         0xFF8E42},
        {0xADD9CC,
         0x84BDA5,
         0x2D6656,
         0x1D9272,
         0xECF6F6,
         0xECFCFF,
         0xB8E7E0,
         0x408C77,
         0x67A896,
         0x1C674B,
         0,
         0xB8E7E0},
        {0xD4C8C4,
         0xC8B3B1,
         0x3D3D3F,
         0x7C7C7E,
         0xF5F1F0,
         0xFFFFFF,
         0xE0D7D6,
         0x927777,
         0xC7B6B4,
         0x734431,
         0,
         0xE6E6E6},
    };
    const Integer scheme = Integer(GetOffice11Scheme());
    // Schemes 1 to 3 select rows 0 to 2, so scheme 2 reads the olive row. Another value falls
    // through to the system colours below.
    if (scheme >= 1 && scheme <= 3) {
        const TColor *c = schemes[scheme - 1];
        // The row's order is not the structure's order, so the entries are picked by number. In
        // the blue row c[4], 0xF7DFD6, becomes the third field, GroupBackgroundColor, while c[2],
        // 0xC65D21, serves both CaptionTextColor and LinkTextColor. A change to the fields must be
        // carried through both return lists, since they are positional.
        return {c[0],
                c[1],
                c[4],
                c[5],
                c[6],
                c[7],
                c[8],
                c[2],
                c[3],
                0xFFFFFF,
                c[11],
                c[9],
                c[3],
                c[9],
                c[3],
                c[2],
                c[3]};
    }
    // Without a scheme the colours derive from the desktop's. Both background colours are equal
    // here, and so are both special caption colours, which leaves those gradients flat.
    const TColor text = ColorToRGB(GetStateTextColor(clNone, 0));
    const TColor hot = LightenBy80(text);
    const TColor inactive = ColorToRGB(clInactiveCaption);
    const TColor highlight = ColorToRGB(clHighlight);
    const TColor captionText = ColorToRGB(clCaptionText);
    return {inactive,
            inactive,
            LightenBy40(clInactiveCaption),
            ColorToRGB(clWindow),
            LightenBy40(clHighlight),
            highlight,
            highlight,
            text,
            hot,
            captionText,
            captionText,
            text,
            hot,
            highlight,
            highlight,
            text,
            hot};
}

namespace {

void LoadAdvExplorerBarColors()
{
    AdvExplorerBarSet().Colors = CalcNavBarAdvExplorerBarColors();
}

} // namespace

// The reference stays valid for the life of the process, but a refresh changes the values behind
// it. Before the first load they are value-initialised.
const TqxNavBarAdvExplorerBarColors &NavBarAdvExplorerBarColors()
{
    return AdvExplorerBarSet().Colors;
}

void AddRefAdvExplorerBarResources()
{
    AdvExplorerBarSet().AddRef([] {
        LoadAdvExplorerBarColors();
        LoadAdvExplorerBarSignBitmaps();
    });
}

void RefreshAdvExplorerBarResources()
{
    // Recomputed even when nobody holds a reference, unlike the signs in the next step, which
    // exist only for holders.
    LoadAdvExplorerBarColors();
    AdvExplorerBarSet().Refresh(LoadAdvExplorerBarSignBitmaps);
}

void ReleaseAdvExplorerBarResources()
{
    AdvExplorerBarSet().Release();
}

Integer NavBarAdvExplorerBarResourcesRefCount()
{
    return AdvExplorerBarSet().RefCount;
}

TBitmap *NavBarAdvExplorerBarSign(bool AExpand)
{
    return AdvExplorerBarSet().Get(AExpand ? 1 : 0);
}

// --- the Office 2003 signs ---

TBitmap *NavBarOffice11Sign(bool AExpand)
{
    return Office11Signs().Get(AExpand ? 1 : 0);
}

// Loading twice is harmless to ownership: the assignment deletes the bitmaps held before. No count
// is kept, so one FreeNavBarOffice11Signs call undoes several loads.
void LoadNavBarOffice11Signs()
{
    Office11Signs().Bitmaps = {DrawOffice11Sign(false), DrawOffice11Sign(true)};
}

void FreeNavBarOffice11Signs()
{
    Office11Signs().Free();
}

// --- the navigation pane's bitmaps ---

void AddRefOffice11NavPaneBitmaps()
{
    NavPaneBitmaps().AddRef(LoadNavPaneBitmaps);
}

void RefreshOffice11NavPaneBitmaps()
{
    NavPaneBitmaps().Refresh(LoadNavPaneBitmaps);
}

void ReleaseOffice11NavPaneBitmaps()
{
    NavPaneBitmaps().Release();
}

Integer NavBarNavPaneBitmapsRefCount()
{
    return NavPaneBitmaps().RefCount;
}

// AKind must be one of the NavPaneBitmapKindCount kinds, because the array access is not range
// checked.
TBitmap *NavBarNavPaneBitmap(TqxNavPaneBitmapKind AKind)
{
    return NavPaneBitmaps().Get(std::size_t(AKind));
}
