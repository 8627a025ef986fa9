#pragma once

// The drawing strategy of the libraries' standard elements. A painter is stateless: the look and
// feel hands out a class reference (a pointer to the one instance of a painter class) and users
// call its virtual operations through it. Descendants change the look by overriding operations.

#include "platform/win/colors.h"
#include "ui/common/graphics/canvas.h"

class TqcCustomLookAndFeelPainter;
/// A painter class reference.
using TqcLookAndFeelPainterClass = const TqcCustomLookAndFeelPainter *;

/// State of a button-like element.
enum TqcElementState : Byte { cesDefault, cesNormal, cesHot, cesPressed, cesDisabled };

/// Painter style numbers.
enum TqcLookAndFeelStyle : Integer {
    lfsFlat = 0,
    lfsStandard = 1,
    lfsUltraFlat = 2,
    lfsNative = 3,
    lfsOffice11 = 4
};

class TqcCustomLookAndFeelPainter
{
public:
    virtual ~TqcCustomLookAndFeelPainter() = default;
    TqcCustomLookAndFeelPainter(const TqcCustomLookAndFeelPainter &) = delete;
    TqcCustomLookAndFeelPainter &operator=(const TqcCustomLookAndFeelPainter &) = delete;

    /// The class name, for diagnostics and tests.
    virtual const char *ClassName() const { return "TqcCustomLookAndFeelPainter"; }

    // Basics.
    /// Not transparent: fills with the colour; transparent: tiles the bitmap when given.
    virtual void PaintBackground(TqcCanvas *ACanvas,
                                 const TRect &R,
                                 bool ATransparent,
                                 TColor AColor,
                                 TBitmap *ABackgroundBitmap) const;
    virtual TqcLookAndFeelStyle GetPainterStyle() const { return lfsStandard; }
    virtual bool RepaintsOnResize() const { return false; }

    // Colours.
    virtual TColor GetContentColor() const { return clWindow; }
    virtual TColor GetContentTextColor() const { return clWindowText; }
    virtual TColor GetContentBackColorEx(bool AValue) const
    {
        return GetIndexedContentBackColor(AValue ? 1 : 0);
    }
    virtual TColor GetIndexedContentBackColor(Integer) const { return clDefault; }
    virtual TColor GetContentTextColorEx(bool AValue) const
    {
        return GetIndexedContentTextColor(AValue ? 1 : 0);
    }
    virtual TColor GetIndexedContentTextColor(Integer) const { return clDefault; }

protected:
    TqcCustomLookAndFeelPainter() = default;
};

/// The base class itself (never resolved by a look and feel; used by tests of the base answers).
TqcLookAndFeelPainterClass CustomLookAndFeelPainter();
