#pragma once

// The concrete painters: Standard and Flat, UltraFlat and its Office 2003 descendant, and the
// visual-style painter (a Standard descendant that draws its classic fallback while no theme
// part is open).

#include "ui/common/painters/painter.h"

class TqcStandardLookAndFeelPainter : public TqcCustomLookAndFeelPainter
{
public:
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcStandardLookAndFeelPainter"; }
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsStandard; }
};

class TqcFlatLookAndFeelPainter : public TqcCustomLookAndFeelPainter
{
public:
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcFlatLookAndFeelPainter"; }
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsFlat; }
};

class TqcUltraFlatLookAndFeelPainter : public TqcCustomLookAndFeelPainter
{
public:
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcUltraFlatLookAndFeelPainter"; }
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsUltraFlat; }
};

class TqcOffice11LookAndFeelPainter : public TqcUltraFlatLookAndFeelPainter
{
public:
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcOffice11LookAndFeelPainter"; }
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsOffice11; }
    bool RepaintsOnResize() const override { return true; }
};

class TqcWinXPLookAndFeelPainter : public TqcStandardLookAndFeelPainter
{
public:
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcWinXPLookAndFeelPainter"; }
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsNative; }
    bool RepaintsOnResize() const override { return true; }
};
