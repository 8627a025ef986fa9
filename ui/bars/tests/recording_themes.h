/*
 * Stands in for the system's theme library and answers from tables that a test fills beforehand.
 * OpenThemeData notes the class list and returns its position as the handle; the later calls turn
 * the handle back into the class list through ClassOf and use it as part of the table key. A
 * lookup that finds nothing returns E_FAIL and leaves the output argument untouched. Text, edges,
 * regions and buffered painting are refused throughout, so callers have to take their fallback
 * path.
 */
#pragma once

// A visual-styles library for the XP look's tests: every part is present, sizes, content
// rectangles and colours come from tables, and each drawn part is recorded.

#include "ui/common/graphics/themes.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class TRecordingThemes : public IqxVisualStylesLibrary
{
public:
    struct TDrawn
    {
        std::string ClassList;
        Integer Part;
        Integer State;
        TRect Rect;
    };
    // The key is class list, part and size kind. The state is not part of it, so one entry serves
    // a part in all its states.
    std::map<std::tuple<std::string, Integer, Integer>, TSize> Sizes;
    std::map<std::tuple<std::string, Integer>, TRect> Contents;
    std::vector<TDrawn> Drawn;
    // Handles are positions in this list, so clearing it while a caller still holds a handle would
    // make that handle resolve to a wrong or empty class.
    std::vector<std::string> Opened;
    /// Colours by class, part and property; parts are opaque unless Transparent.
    std::map<std::tuple<std::string, Integer, Integer>, COLORREF> Colors;
    bool Transparent = false;

    bool Loaded() const override { return true; }
    BOOL IsThemeActive() override { return 1; }
    HRESULT GetCurrentThemeName(QString *, QString *, QString *) override { return S_OK; }
    HTHEME OpenThemeData(HWND, const QString &ClassList) override
    {
        Opened.push_back(ClassList.toStdString());
        // The size is taken after the push, so the first handle is 1 and none is ever null.
        // Opening the same class list twice gives two handles that resolve to the same name.
        return reinterpret_cast<HTHEME>(quintptr(Opened.size()));
    }
    // The entry stays in Opened, so the handles given out later keep their numbers.
    HRESULT CloseThemeData(HTHEME) override { return S_OK; }
    HRESULT DrawThemeBackground(
        HTHEME Theme, HDC, Integer Part, Integer State, const TRect *R, const TRect *) override
    {
        // The rectangle is copied, so the record outlives the caller's variable; R must not be
        // null. The clip rectangle is not recorded.
        Drawn.push_back(TDrawn{ClassOf(Theme), Part, State, *R});
        return S_OK;
    }
    HRESULT DrawThemeText(
        HTHEME, HDC, Integer, Integer, const QString &, Integer, DWORD, DWORD, const TRect *)
        override
    {
        return E_FAIL;
    }
    HRESULT GetThemeBackgroundContentRect(
        HTHEME Theme, HDC, Integer Part, Integer, const TRect *, TRect *Content) override
    {
        auto found = Contents.find({ClassOf(Theme), Part});
        if (found == Contents.end()) {
            return E_FAIL;
        }
        *Content = found->second;
        return S_OK;
    }
    HRESULT GetThemePartSize(HTHEME Theme,
                             HDC,
                             Integer Part,
                             Integer,
                             const TRect *,
                             Integer SizeKind,
                             TSize *Size) override
    {
        auto found = Sizes.find({ClassOf(Theme), Part, SizeKind});
        if (found == Sizes.end()) {
            return E_FAIL;
        }
        *Size = found->second;
        return S_OK;
    }
    HRESULT GetThemeBackgroundRegion(HTHEME, HDC, Integer, Integer, const TRect *, HRGN *) override
    {
        return E_FAIL;
    }
    HRESULT
    DrawThemeEdge(HTHEME, HDC, Integer, Integer, const TRect *, UINT, UINT, TRect *) override
    {
        return E_FAIL;
    }
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME, Integer, Integer) override
    {
        return Transparent ? 1 : 0;
    }
    HRESULT
    GetThemeColor(HTHEME Theme, Integer Part, Integer, Integer Property, COLORREF *Color) override
    {
        auto found = Colors.find({ClassOf(Theme), Part, Property});
        if (found == Colors.end()) {
            return E_FAIL;
        }
        *Color = found->second;
        return S_OK;
    }
    HPAINTBUFFER BeginBufferedPaint(HDC, const TRect *, DWORD, const void *, HDC *) override
    {
        return nullptr;
    }
    HRESULT EndBufferedPaint(HPAINTBUFFER, BOOL) override { return E_FAIL; }
    HRESULT BufferedPaintSetAlpha(HPAINTBUFFER, const TRect *, Byte) override { return E_FAIL; }

private:
    std::string ClassOf(HTHEME Theme) const
    {
        const auto index = size_t(reinterpret_cast<quintptr>(Theme));
        // Handles count from 1 and the vector from 0. A null or out-of-range handle gives an empty
        // name, which finds an entry only if a test stored one under that name.
        return index >= 1 && index <= Opened.size() ? Opened[index - 1] : std::string();
    }
};
