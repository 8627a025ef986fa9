/*
 * Stands in for the system's theme library so that theme code can be tested without real themes. A
 * test sets the public fields first, runs the code under test and then reads what was recorded in
 * Opened, Drawn and Closed. Nothing is painted, and the loaded and active flags are only reported:
 * the other methods answer the same whatever they say.
 */
#pragma once

// A visual-styles library whose theme classes and answers the test chooses.

#include "ui/common/graphics/themes.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class TFakeStyles : public IqxVisualStylesLibrary
{
public:
    bool IsLoaded = true;
    bool Active = true;
    // Entries must be upper case, because OpenThemeData converts the requested name before looking
    // it up.
    std::set<QString> Classes{QStringLiteral("BUTTON"),
                              QStringLiteral("SCROLLBAR"),
                              QStringLiteral("TOOLBAR"),
                              QStringLiteral("REBAR")};
    std::vector<QString> Opened;
    /// (part, state) of every background drawn.
    std::vector<std::pair<Integer, Integer>> Drawn;
    Integer Closed = 0;
    /// The size answered for a (part, size kind); a pair not listed leaves the size as it was.
    std::map<std::pair<Integer, Integer>, TSize> PartSizes;

    bool Loaded() const override { return IsLoaded; }
    BOOL IsThemeActive() override { return Active ? 1 : 0; }
    HRESULT GetCurrentThemeName(QString *File, QString *Color, QString *Size) override
    {
        *File = QStringLiteral("C:/Themes/Luna.msstyles");
        *Color = QStringLiteral("Metallic");
        *Size = QStringLiteral("NormalSize");
        return S_OK;
    }
    HTHEME OpenThemeData(HWND, const QString &ClassList) override
    {
        // Recorded before the lookup, so refused classes are listed too and Opened can be longer
        // than the number of handles given out.
        Opened.push_back(ClassList);
        if (Classes.count(ClassList.toUpper()) == 0) {
            return nullptr;
        }
        // The handle is just the position in Opened, counted from 1 and so never null: opening
        // BUTTON, an unknown class and TOOLBAR gives 1, null and 3. It must not be dereferenced.
        return reinterpret_cast<HTHEME>(std::uintptr_t(Opened.size()));
    }
    HRESULT CloseThemeData(HTHEME) override
    {
        ++Closed;
        return S_OK;
    }
    HRESULT
    DrawThemeBackground(
        HTHEME, HDC, Integer Part, Integer State, const TRect *, const TRect *) override
    {
        // The handle is not kept, so parts of different classes end up in one list, in drawing
        // order.
        Drawn.emplace_back(Part, State);
        return S_OK;
    }
    HRESULT DrawThemeText(
        HTHEME, HDC, Integer, Integer, const QString &, Integer, DWORD, DWORD, const TRect *)
        override
    {
        return S_OK;
    }
    HRESULT
    GetThemeBackgroundContentRect(HTHEME, HDC, Integer, Integer, const TRect *, TRect *) override
    {
        // Reports success without writing the content rectangle, so the caller keeps whatever it
        // had there.
        return S_OK;
    }
    HRESULT
    GetThemePartSize(
        HTHEME, HDC, Integer Part, Integer, const TRect *, Integer Kind, TSize *Size) override
    {
        // The state plays no part in the lookup. Success is returned even for an unlisted pair, so
        // the caller has to initialise the size.
        if (const auto it = PartSizes.find({Part, Kind}); it != PartSizes.end()) {
            *Size = it->second;
        }
        return S_OK;
    }
    HRESULT GetThemeBackgroundRegion(HTHEME, HDC, Integer, Integer, const TRect *, HRGN *) override
    {
        return E_FAIL;
    }
    HRESULT
    DrawThemeEdge(HTHEME, HDC, Integer, Integer, const TRect *, UINT, UINT, TRect *) override
    {
        return S_OK;
    }
    BOOL IsThemeBackgroundPartiallyTransparent(HTHEME, Integer, Integer) override { return 0; }
    HRESULT GetThemeColor(HTHEME, Integer, Integer, Integer, COLORREF *) override { return E_FAIL; }
    HPAINTBUFFER BeginBufferedPaint(HDC, const TRect *, DWORD, const void *, HDC *) override
    {
        // No paint buffer is ever given out, which sends callers down their unbuffered path.
        return nullptr;
    }
    HRESULT EndBufferedPaint(HPAINTBUFFER, BOOL) override { return E_FAIL; }
    HRESULT BufferedPaintSetAlpha(HPAINTBUFFER, const TRect *, Byte) override { return E_FAIL; }
};
