#pragma once

// A painter canvas over a test surface, with the legend of the classic system colours.

#include "platform/win/messages.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window_core.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace painter_testing {

constexpr COLORREF Back = RGB(255, 0, 0);

using TLegend = std::map<COLORREF, char>;
using TPicture = std::vector<std::string>;

inline TLegend ClassicLegend()
{
    return {{Back, '.'},
            {GetSysColor(COLOR_BTNTEXT), 'K'},
            {GetSysColor(COLOR_BTNHIGHLIGHT), 'w'},
            {GetSysColor(COLOR_3DDKSHADOW), 'd'},
            {GetSysColor(COLOR_BTNFACE), 'f'},
            {GetSysColor(COLOR_BTNSHADOW), 's'},
            {GetSysColor(COLOR_HIGHLIGHT), 'H'}};
}

/// Gives a colour the character when the legend has none for it yet; the pictures then use the
/// character the colour already has.
inline TPicture WithColour(TLegend &ALegend, TColor AColor, char ACh, TPicture APicture)
{
    const COLORREF rgb = ColorToRGB(AColor);
    const auto [it, added] = ALegend.emplace(rgb, ACh);
    for (auto &row : APicture) {
        for (auto &c : row) {
            if (c == ACh) {
                c = it->second;
            }
        }
    }
    (void)added;
    return APicture;
}

/// A painter canvas over a test surface filled with a colour no painter uses.
class PainterTest : public testing::Test
{
protected:
    PainterTest()
        : Surface(16, 16, Back)
    {
        Frame.SetHandle(Surface.Dc());
        Fake.Active = false;
        // The Office 2003 colours follow the (fake) visual styles of this test.
        AddOffice11ColorsRef();
        ReloadOffice11Colors();
    }
    ~PainterTest() override
    {
        ReleaseOffice11ColorsRef();
        Frame.SetHandle(nullptr);
    }

    void Reset() { Surface.Fill(Back); }
    ::testing::AssertionResult Shows(const TPicture &APicture, TLegend ALegend = ClassicLegend())
    {
        const TRect r{0,
                      0,
                      static_cast<Integer>(APicture.front().size()),
                      static_cast<Integer>(APicture.size())};
        return Surface.Matches(r, ALegend, APicture);
    }

    /// Whether the surface equals a second one that APaint paints.
    ::testing::AssertionResult SamePixelsAs(const std::function<void(TqcCanvas *)> &APaint)
    {
        TTestSurface other(Surface.Width(), Surface.Height(), Back);
        TCanvas frame;
        frame.SetHandle(other.Dc());
        TqcCanvas canvas(&frame);
        APaint(&canvas);
        frame.SetHandle(nullptr);
        for (Integer y = 0; y < Surface.Height(); ++y) {
            for (Integer x = 0; x < Surface.Width(); ++x) {
                if (Surface.Color(x, y) != other.Color(x, y)) {
                    return ::testing::AssertionFailure() << "pixels differ at " << x << "," << y;
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    /// Turns the fake visual styles on with the classes given.
    void UseThemeClasses(std::set<QString> AClasses)
    {
        Fake.Classes = std::move(AClasses);
        Fake.Active = true;
        SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
        Fake.Drawn.clear();
    }

    TFakeStyles Fake;
    TServiceScope<IqxVisualStylesLibrary> Scope{&SetVisualStylesLibrary, Fake};
    TTestSurface Surface;
    TCanvas Frame;
    TqcCanvas Canvas{&Frame};
};

} // namespace painter_testing
