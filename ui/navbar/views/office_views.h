#pragma once

// Views 2, 3 and 4: the base view on the button face, with taller captions one pixel apart and
// framed in shades of the caption colour. View 3 adds the ultra-flat link selection; view 4
// adds larger link image indents and makes the whole link row answer clicks and show the
// selection.

#include "ui/navbar/views/base_views.h"
#include "ui/navbar/views/view_painter.h"

class TqxNavBarOffice1ViewInfo : public TqxNavBarBaseViewInfo
{
public:
    using TqxNavBarBaseViewInfo::TqxNavBarBaseViewInfo;

    Integer GetGroupCaptionHeightAddon() const override { return 8; }
    Integer GetDefaultSpaceBetweenGroups() const override { return 1; }
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;
};

class TqxNavBarOffice3ViewInfo : public TqxNavBarOffice1ViewInfo
{
public:
    using TqxNavBarOffice1ViewInfo::TqxNavBarOffice1ViewInfo;

    Integer GetLargeLinkImageIndent() const override { return 16; }
    bool IsWholeLinkHitArea() const override { return true; }
    /// Hot and pressed links turn to the highlight text colour on a white button face.
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;
};

class TqxNavBarOffice3LinkViewInfo : public TqxNavBarLinkViewInfo
{
public:
    using TqxNavBarLinkViewInfo::TqxNavBarLinkViewInfo;
    /// The whole row, one pixel in from every side.
    TRect GetSelectionRect() const override;
};

class TqxNavBarOfficeButtonPainter : public TqxNavBarFramedButtonPainter
{
protected:
    TFrame GetFrame(TColor AColor, TqxNavBarObjectStates AState) const override;
};

class TqxNavBarOffice1Painter
    : public TqxNavBarViewPainter<TqxNavBarBasePainter, TqxNavBarOffice1ViewInfo>
{
    FW_CLASS(TqxNavBarOffice1Painter, TqxNavBarBasePainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override;
};

class TqxNavBarOffice2Painter : public TqxNavBarOffice1Painter
{
    FW_CLASS(TqxNavBarOffice2Painter, TqxNavBarOffice1Painter)

public:
    using TqxNavBarOffice1Painter::TqxNavBarOffice1Painter;

    const TqxNavBarCustomSelectionPainter &GetSelectionPainter() const override;
};

class TqxNavBarOffice3Painter
    : public TqxNavBarViewPainter<TqxNavBarOffice2Painter,
                                  TqxNavBarOffice3ViewInfo,
                                  void,
                                  TqxNavBarOffice3LinkViewInfo>
{
    FW_CLASS(TqxNavBarOffice3Painter, TqxNavBarOffice2Painter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;
};
