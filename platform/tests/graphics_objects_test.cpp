#include "platform/fw/graphics/graphics_objects.h"

#include "platform/fw/exceptions.h"
#include "platform/win/gdi/gdi.h"

#include <gtest/gtest.h>

namespace {

struct TCounter
{
    Integer Calls = 0;
    void Changed(TObject *) { ++Calls; }
};

TEST(GraphicsObjects, FontDefaultsAndPointSize)
{
    TFont font;
    EXPECT_EQ(font.Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Size(), 8);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_TRUE(font.Style().Empty());
    font.SetSize(10);
    EXPECT_EQ(font.Height(), -13);
    font.SetPixelsPerInch(120);
    EXPECT_EQ(font.Size(), 8);
}

TEST(GraphicsObjects, FontTellsListenersOncePerRealChange)
{
    TFont font;
    TCounter counter;
    font.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    font.SetName(QStringLiteral("Tahoma"));
    font.SetName(QStringLiteral("Tahoma"));
    font.SetStyle({fsBold, fsItalic});
    font.SetStyle({fsBold, fsItalic});
    font.SetColor(clRed);
    font.SetColor(clRed);
    EXPECT_EQ(counter.Calls, 3);
    EXPECT_TRUE(font.Style().Contains(fsBold));
    EXPECT_EQ(font.LogFont().lfWeight, FW_BOLD);
}

TEST(GraphicsObjects, FontHandleFollowsChangesAndAdoptsForeignFonts)
{
    TFont font;
    HFONT first = font.Handle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(font.Handle(), first);
    font.SetHeight(-20);
    HFONT second = font.Handle();
    LOGFONT log;
    ASSERT_NE(GetObject(second, &log), 0);
    EXPECT_EQ(log.lfHeight, -20);
    EXPECT_EQ(GetObjectType(first), 0u); // the old platform font is gone

    // A turned font made by hand: its escapement and precision survive the adoption.
    log.lfEscapement = 900;
    log.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    HFONT turned = CreateFontIndirect(&log);
    font.SetHandle(turned);
    DeleteObject(turned);
    LOGFONT back;
    GetObject(font.Handle(), &back);
    EXPECT_EQ(back.lfEscapement, 900);
    EXPECT_EQ(back.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(font.Orientation(), 0);
}

TEST(GraphicsObjects, FontAssignCopiesDescriptionAndColour)
{
    TFont a;
    TFont b;
    a.SetName(QStringLiteral("Arial"));
    a.SetColor(clBlue);
    a.SetCharset(GREEK_CHARSET);
    b.Assign(&a);
    EXPECT_EQ(b.Name(), QStringLiteral("Arial"));
    EXPECT_EQ(b.Color(), clBlue);
    EXPECT_EQ(b.Charset(), GREEK_CHARSET);
    TPen pen;
    EXPECT_THROW(b.Assign(&pen), EConvertError);
}

TEST(GraphicsObjects, PenModesMapToTheMixModes)
{
    const Integer codes[] = {1, 16, 11, 6, 13, 4, 14, 5, 12, 3, 15, 2, 9, 8, 7, 10};
    for (Integer mode = pmBlack; mode <= pmNotXor; ++mode) {
        EXPECT_EQ(PenModeToRop2(TPenMode(mode)), codes[mode]);
        EXPECT_EQ(Rop2ToPenMode(codes[mode]), TPenMode(mode));
    }
    EXPECT_EQ(Rop2ToPenMode(99), pmCopy);
}

TEST(GraphicsObjects, PenHandleCarriesStyleWidthAndResolvedColour)
{
    TPen pen;
    pen.SetColor(clBtnShadow);
    pen.SetWidth(3);
    pen.SetStyle(psInsideFrame);
    LOGPEN log;
    ASSERT_NE(GetObject(pen.Handle(), &log), 0);
    EXPECT_EQ(log.lopnColor, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(log.lopnWidth.X, 3);
    EXPECT_EQ(log.lopnStyle & PS_STYLE_MASK, PS_INSIDEFRAME);
    pen.SetWidth(-1); // refused
    EXPECT_EQ(pen.Width(), 3);
}

TEST(GraphicsObjects, BrushColourNoneClearsAndAColourMakesItSolid)
{
    TBrush brush;
    TCounter counter;
    brush.OnChange = TNotifyEvent(&counter, &TCounter::Changed);
    brush.SetColor(clNone);
    EXPECT_EQ(brush.Style(), bsClear);
    LOGBRUSH log;
    GetObject(brush.Handle(), &log);
    EXPECT_EQ(log.lbStyle, BS_NULL);
    brush.SetColor(clRed);
    EXPECT_EQ(brush.Style(), bsSolid);
    brush.SetStyle(bsDiagCross);
    GetObject(brush.Handle(), &log);
    EXPECT_EQ(log.lbStyle, BS_HATCHED);
    EXPECT_EQ(log.lbHatch, std::uintptr_t(HS_DIAGCROSS));
    EXPECT_EQ(counter.Calls, 3);

    TBrush adopted;
    adopted.SetHandle(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    EXPECT_EQ(adopted.Style(), bsClear);
}

} // namespace
