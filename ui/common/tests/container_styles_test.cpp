/*
 * Checks where a container style gets its values from and how a border built from such values is
 * painted. A set holds one style per state, and values such as the edges are kept in the normal
 * style even when set through another one. A value that is not assigned is looked up in the style
 * controller, if there is one, and otherwise falls back to a default or to the look and feel. The
 * view info cases need no style: they fill in the fields by hand, paint on a small surface and
 * compare it with a picture made of letters.
 */
#include "ui/common/styles/container_styles.h"

#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/replaceable_service.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/styles/container_view_info.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <gtest/gtest.h>

namespace {

class ContainerStyles : public ::testing::Test
{
protected:
    ContainerStyles()
    {
        // Counts the reports of the whole set, whichever of its styles raised them.
        Styles.SetOnChanged([this](TObject *) { ++Changes; });
    }
    TqcContainerStyles Styles{nullptr};
    Integer Changes = 0;
};

TEST_F(ContainerStyles, TheSameValueTwiceReportsOneChange)
{
    Styles.Normal()->SetBorderColor(clRed);
    Styles.Normal()->SetBorderColor(clRed);
    EXPECT_EQ(Changes, 1);
    // Reports are held back inside the pair: two setters give one report, and it comes at the end.
    Styles.Normal()->BeginUpdate();
    Styles.Normal()->SetColor(clBlue);
    Styles.Normal()->SetTextColor(clGreen);
    EXPECT_EQ(Changes, 1);
    Styles.Normal()->EndUpdate();
    EXPECT_EQ(Changes, 2);
    Styles.Normal()->EndUpdate(); // without a begin: nothing
    EXPECT_EQ(Changes, 2);
}

TEST_F(ContainerStyles, AssignCopiesTheValuesOnceAndRestoreDefaultsForgetsThem)
{
    TqcContainerStyles source(nullptr);
    source.Normal()->SetBorderColor(clRed);
    source.Normal()->SetColor(clYellow);
    source.Normal()->SetTextColor(clGreen);
    source.Normal()->SetShadow(true);
    Styles.Normal()->Assign(source.Normal());
    // Four values are copied, but listeners hear of it once. The set of assigned values is copied
    // too, so the target does not end up with values marked that the source never had.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Styles.Normal()->AssignedValues(), source.Normal()->AssignedValues());
    EXPECT_EQ(Styles.Normal()->GetBorderColor(), clRed);
    EXPECT_EQ(Styles.Normal()->GetColor(), clYellow);
    EXPECT_EQ(Styles.Normal()->GetTextColor(), clGreen);
    EXPECT_TRUE(Styles.Normal()->GetShadow());

    // A direct-access source gives its text colour to the copied font.
    TFont holderFont;
    holderFont.SetSize(17);
    // The second argument makes this a direct-access style, which works on a font supplied by its
    // holder instead of one of its own. The font therefore has to be set before the style can be
    // copied.
    TqcContainerStyle direct(nullptr, true, nullptr, cnsNormal);
    direct.SetFont(&holderFont);
    direct.SetTextColor(clBlue);
    Styles.Normal()->Assign(&direct);
    EXPECT_EQ(Styles.Normal()->GetFont()->Size(), 17);
    EXPECT_EQ(Styles.Normal()->GetFont()->Color(), clBlue);
    EXPECT_EQ(Styles.Normal()->GetTextColor(), clBlue);

    // Starts the count again so that RestoreDefaults is measured alone. It forgets several values
    // and still reports once.
    Changes = 0;
    Styles.Normal()->RestoreDefaults();
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Styles.Normal()->AssignedValues().Empty());
    EXPECT_EQ(Styles.Normal()->GetColor(), clBtnFace);
    // Compared with a newly made font and not with a fixed number, because the default size is the
    // framework's to choose.
    EXPECT_EQ(Styles.Normal()->GetFont()->Size(), TFont().Size());
}

TEST_F(ContainerStyles, StateBorderStyles)
{
    struct TCase
    {
        TqcContainerBorderStyle Normal;
        bool HotTrack;
        TqcContainerStateItem State;
        TqcContainerBorderStyle Expected;
    };
    // The border is set on the normal style and read from another state. With hot tracking on, an
    // active single border becomes thick, and a hot one goes up a step: none to flat, flat to 3-D.
    // A disabled style, an ultra-flat border, or hot tracking switched off leaves the border as it
    // was set.
    const TCase cases[] = {
        {cbsSingle, true, cnsActive, cbsThick},
        {cbsSingle, false, cnsActive, cbsSingle},
        {cbsNone, true, cnsHotTrack, cbsFlat},
        {cbsFlat, true, cnsHotTrack, cbs3D},
        {cbsSingle, true, cnsDisabled, cbsSingle},
        {cbsUltraFlat, true, cnsActive, cbsUltraFlat},
    };
    for (const TCase &c : cases) {
        Styles.Normal()->SetBorderStyle(c.Normal);
        Styles.Normal()->SetHotTrack(c.HotTrack);
        EXPECT_EQ(Styles.Style(c.State)->GetBorderStyle(), c.Expected)
            << int(c.Normal) << c.HotTrack << int(c.State);
    }
    // Without an assigned border style the look and feel decides.
    Styles.Normal()->SetAssignedValues({});
    // Set only after the assigned values have been cleared, since an assigned border style would
    // take precedence over the look and feel.
    Styles.Normal()->LookAndFeel()->SetKind(lfFlat);
    EXPECT_EQ(Styles.Normal()->GetBorderStyle(), cbsFlat);
}

TEST_F(ContainerStyles, SharedValuesLiveInTheNormalStyle)
{
    // Written through the hot-track style but stored in the normal one, which is why only the
    // normal style lists it as assigned.
    Styles.Style(cnsHotTrack)->SetEdges(qcBorderLeft);
    EXPECT_EQ(Styles.Normal()->GetEdges(), qcBorderLeft);
    EXPECT_TRUE(Styles.Normal()->AssignedValues().Contains(csvEdges));
    EXPECT_FALSE(Styles.Style(cnsHotTrack)->AssignedValues().Contains(csvEdges));
    // The border colour, unlike the edges, depends on the state: left unassigned, it is a
    // different system colour for the disabled and the active style.
    EXPECT_EQ(Styles.Style(cnsDisabled)->GetBorderColor(), clBtnShadow);
    EXPECT_EQ(Styles.Style(cnsActive)->GetBorderColor(), clWindowFrame);
}

TEST_F(ContainerStyles, ControllersResolveUnassignedValuesAndLoopsAreRefused)
{
    TOwnedPtr<TqcStyleController> first(new TqcStyleController(nullptr));
    TOwnedPtr<TqcStyleController> second(new TqcStyleController(nullptr));
    first->Style()->SetColor(clYellow);
    Styles.Normal()->SetStyleController(first.get());
    EXPECT_EQ(Styles.Normal()->GetColor(), clYellow);
    // IsValueAssigned also looks through the controller, so the yellow set there counts although
    // this style has assigned nothing itself.
    EXPECT_TRUE(Styles.Normal()->IsValueAssigned(csvColor));
    EXPECT_FALSE(Styles.Normal()->IsValueAssigned(csvTransparentBorder));

    first->Style()->SetStyleController(second.get());
    // The first controller already leads to the second, so this link would close a ring and a
    // lookup of an unassigned value would go round forever. It is refused and the controller stays
    // null.
    second->Style()->SetStyleController(first.get());
    EXPECT_EQ(second->Style()->StyleController(), nullptr);

    // A controller may go before the styles that use it. They drop their reference and answer
    // their own defaults again.
    first.reset();
    EXPECT_EQ(Styles.Normal()->StyleController(), nullptr);
    EXPECT_EQ(Styles.Normal()->GetColor(), clBtnFace);
}

TEST_F(ContainerStyles, DestroyingAControllerDetachesEveryStyleThatUsesIt)
{
    // Several users instead of one, because a controller that detaches its users one by one must
    // not skip any as their number shrinks.
    TqcContainerStyles others(nullptr);
    TqcContainerStyles third(nullptr);
    auto *controller = new TqcStyleController(nullptr);
    controller->Style()->SetColor(clYellow);
    for (TqcContainerStyles *set : {&Styles, &others, &third}) {
        set->Normal()->SetStyleController(controller);
        ASSERT_EQ(set->Normal()->GetColor(), clYellow);
    }
    controller->Free();
    for (TqcContainerStyles *set : {&Styles, &others, &third}) {
        // An assertion, not an expectation: if the controller were still set, the colour lookups
        // that follow would go through a freed object.
        ASSERT_EQ(set->Normal()->StyleController(), nullptr);
        EXPECT_EQ(set->Normal()->GetColor(), clBtnFace);
        EXPECT_EQ(set->Style(cnsHotTrack)->GetColor(), clBtnFace);
    }
}

TEST(ContainerStyle, ADirectAccessStyleHoldsItsFourValuesFromTheStart)
{
    TqcContainerStyle style(nullptr, true, nullptr, cnsNormal);
    const TqcContainerStyleValues given{csvColor, csvFont, csvTextColor, csvTextStyle};
    EXPECT_EQ(style.AssignedValues(), given);
    // Goes through every style value, so it also proves that the other values are not stored.
    for (Integer i = 0; i < ContainerStyleValueCount; ++i) {
        const auto value = TqcContainerStyleValue(i);
        EXPECT_EQ(style.IsValueStored(value), given.Contains(value)) << i;
    }
    // Its frame is the holder's: the border answers the default colour and no edges.
    style.SetBorderColor(clRed);
    EXPECT_EQ(style.GetBorderColor(), clDefault);
    EXPECT_EQ(style.GetEdges(), 0);
}

TEST_F(ContainerStyles, ValueNamesIgnoreCase)
{
    TqcContainerStyleValue value;
    ASSERT_TRUE(TqcContainerStyle::GetStyleValue(QStringLiteral("tEXTcOLOR"), value));
    EXPECT_EQ(value, csvTextColor);
    // Fixes the position of the value in its enumeration, so that inserting or moving an entry
    // before it is noticed.
    EXPECT_EQ(int(value), 7);
    EXPECT_FALSE(TqcContainerStyle::GetStyleValue(QStringLiteral("Colour"), value));
    // Name lookup and publication are separate questions: the edges are a shared value and are not
    // published as part of the extended style, while the colour is.
    EXPECT_FALSE(Styles.Normal()->IsExtendedStylePropertyPublished(QStringLiteral("Edges")));
    EXPECT_TRUE(Styles.Normal()->IsExtendedStylePropertyPublished(QStringLiteral("Color")));
    EXPECT_FALSE(
        Styles.Normal()->IsExtendedStylePropertyPublished(QStringLiteral("StyleController")));
}

// A style whose unassigned shared values default to the opposite of the base's.
class TInvertedStyle : public TqcContainerStyle
{
    FW_CLASS(TInvertedStyle, TqcContainerStyle)

public:
    using TqcContainerStyle::TqcContainerStyle;

protected:
    Integer DefaultEdges() const override { return qcBorderTop; }
    bool DefaultHotTrack() const override { return false; }
    bool DefaultShadow() const override { return true; }
    bool DefaultTransparentBorder() const override { return false; }
};

class TInvertedController : public TqcStyleController
{
    FW_CLASS(TInvertedController, TqcStyleController)

public:
    using TqcStyleController::TqcStyleController;

protected:
    // Decides the class of all the styles the controller creates. A base class constructor cannot
    // reach this override, so the styles must be made later or the class check in the next case
    // fails.
    TqcContainerStyleClass GetStyleClass() const override
    {
        return TqcContainerStyleClass::Of<TInvertedStyle>();
    }
};

TEST_F(ContainerStyles, ADescendantsDefaultsResolveWhereNothingIsAssigned)
{
    TOwnedPtr<TInvertedController> controller(new TInvertedController(nullptr));
    for (TqcContainerStateItem state : {cnsNormal, cnsActive, cnsDisabled, cnsHotTrack}) {
        TqcContainerStyle *style = controller->Styles()->Style(state);
        // Checked first because the defaults below come from the overrides of TInvertedStyle. A
        // style of the base class would fail them all without saying why.
        ASSERT_NE(dynamic_cast<TInvertedStyle *>(style), nullptr) << int(state);
        EXPECT_EQ(style->GetEdges(), qcBorderTop);
        EXPECT_FALSE(style->GetHotTrack());
        EXPECT_TRUE(style->GetShadow());
        EXPECT_FALSE(style->GetTransparentBorder());
    }
    // A style that uses the controller resolves its unassigned values through it.
    Styles.Normal()->SetStyleController(controller.get());
    // This style is of the base class and has no edges assigned, so qcBorderTop can only come from
    // the controller: its style's defaults are used even where it has no assigned value either.
    EXPECT_EQ(Styles.Normal()->GetEdges(), qcBorderTop);
    EXPECT_TRUE(Styles.Normal()->GetShadow());
    EXPECT_EQ(controller->FakeStyleController(), nullptr);
    controller->SetFakeStyleController(controller.get()); // ignored
    EXPECT_EQ(controller->Style()->StyleController(), nullptr);

    EXPECT_EQ(Styles.Normal()->GetStyleValueCount(), 10);
    EXPECT_TRUE(Styles.Normal()->HasBorder());
    // Whether there is a border follows from the resolved style, so cbsNone alone is enough to
    // remove it.
    Styles.Normal()->SetBorderStyle(cbsNone);
    EXPECT_FALSE(Styles.Normal()->HasBorder());
}

TEST_F(ContainerStyles, OnlyAssignedValuesAreStoredAndTheFontMarkReadsBack)
{
    TqcContainerStyle *normal = Styles.Normal();
    TqcContainerStyle *hot = Styles.Style(cnsHotTrack);
    hot->SetColor(clRed);
    for (Integer i = 0; i < ContainerStyleValueCount; ++i) {
        const auto value = TqcContainerStyleValue(i);
        // Colour is the only value set on this style, so it is the only one written out. The
        // normal style has nothing to write, as the colour is not one of the shared values.
        EXPECT_EQ(hot->IsValueStored(value), value == csvColor) << i;
        EXPECT_FALSE(normal->IsValueStored(value)) << i;
    }
    // The controller belongs to the set as a whole, and only the normal style stores it.
    EXPECT_TRUE(normal->IsStyleControllerStored());
    EXPECT_FALSE(hot->IsStyleControllerStored());

    EXPECT_FALSE(normal->IsFontAssignedStored());
    // Changing the font object directly is enough to mark the font as assigned. No setter of the
    // style is involved.
    normal->GetFont()->SetSize(14);
    EXPECT_TRUE(normal->IsFontAssignedStored());

    // Read back, the mark keeps a controller's font from replacing the one that was read.
    TqcContainerStyles read(nullptr);
    // The mark is set before the font's own properties and before a controller is attached.
    // Otherwise the controller's size 30 would replace the 14 that was read.
    read.Normal()->ReadIsFontAssigned(true);
    EXPECT_TRUE(read.Normal()->AssignedValues().Contains(csvFont));
    read.Normal()->GetFont()->SetSize(14);
    TOwnedPtr<TqcStyleController> controller(new TqcStyleController(nullptr));
    controller->Style()->GetFont()->SetSize(30);
    read.Normal()->SetStyleController(controller.get());
    EXPECT_EQ(read.Normal()->GetFont()->Size(), 14);
}

TEST(ContainerViewInfo, AClassicBorderIsDrawnAroundTheBackgroundByItsStyle)
{
    struct TCase
    {
        const char *Name;
        TqcContainerBorderStyle Style;
        Integer Width;
        Integer Edges;
        bool Shadow;
        TRect BorderRect;
        std::vector<std::string> Picture;
    };
    // BorderRect is the area inside the border. In the first case {1, 1, 7, 5} leaves six by four
    // pixels of background, and a width of 1 puts the red frame at 0 and 7 across and 0 and 5
    // down. The shadow is two pixels thick and starts three pixels in from the left and the top.
    const TCase cases[] = {
        {"single with shadow",
         cbsSingle,
         1,
         qcBordersAll,
         true,
         TRect{1, 1, 7, 5},
         {"rrrrrrrrgg",
          "rbbbbbbrgg",
          "rbbbbbbrgg",
          "rbbbbbbrss",
          "rbbbbbbrss",
          "rrrrrrrrss",
          "gggsssssss",
          "gggsssssss"}},
        {"flat",
         cbsFlat,
         2,
         qcBordersAll,
         false,
         TRect{2, 2, 8, 6},
         {"sssssssssh",
          "sffffffffh",
          "sfbbbbbbfh",
          "sfbbbbbbfh",
          "sfbbbbbbfh",
          "sfbbbbbbfh",
          "sffffffffh",
          "hhhhhhhhhh"}},
        // The edges that are left out are not drawn; their sides still leave room for them.
        {"3-D on the left and top",
         cbs3D,
         2,
         qcBorderLeft | qcBorderTop,
         false,
         TRect{2, 2, 8, 6},
         {"ssssssssss",
          "sddddddddg",
          "sdbbbbbbgg",
          "sdbbbbbbgg",
          "sdbbbbbbgg",
          "sdbbbbbbgg",
          "sdgggggggg",
          "sggggggggg"}},
    };
    const std::map<COLORREF, char> legend{{RGB(0, 255, 0), 'g'},
                                          {RGB(255, 0, 0), 'r'},
                                          {RGB(0, 0, 255), 'b'},
                                          {ColorToRGB(clBtnShadow), 's'},
                                          {ColorToRGB(clBtnHighlight), 'h'},
                                          {ColorToRGB(clBtnFace), 'f'},
                                          {ColorToRGB(cl3DDkShadow), 'd'}};
    // Two system colours that happened to be equal would share one map key, and the picture could
    // no longer tell them apart. The map would then have fewer than seven entries.
    ASSERT_EQ(legend.size(), 7u) << "the colours of the picture are told apart";
    for (const TCase &c : cases) {
        // Each case gets a new surface in a green that no border uses, so pixels that were left
        // alone stay recognisable.
        TTestSurface surface(10, 8, RGB(0, 255, 0));
        TCanvas frame;
        frame.SetHandle(surface.Dc());
        TqcCanvas canvas(&frame);
        TqcContainerViewInfo info;
        info.BorderStyle = c.Style;
        info.BorderWidth = c.Width;
        // Shows only in the single border. The flat and 3-D pictures contain no red, because their
        // lines come from system colours.
        info.BorderColor = clRed;
        info.Edges = c.Edges;
        info.Shadow = c.Shadow;
        info.BorderRect = c.BorderRect;
        info.SetBackgroundColor(clBlue);
        info.Paint(&canvas);
        EXPECT_TRUE(surface.Matches(legend, c.Picture)) << c.Name;
        frame.SetHandle(nullptr);
    }
}

// Visual styles whose background content lies 2 pixels in from the sides and 1 from the top and
// bottom, and whose combo-box frame is green.
class TFramedStyles : public TFakeStyles
{
public:
    TFramedStyles() { Classes = {QStringLiteral("EDIT"), QStringLiteral("COMBOBOX")}; }
    // Records part and state of each request, so that the case can check both how often and for
    // which state the content rectangle was asked.
    std::vector<std::pair<Integer, Integer>> ContentAsked;

    HRESULT GetThemeBackgroundContentRect(
        HTHEME, HDC, Integer Part, Integer State, const TRect *Bounds, TRect *Content) override
    {
        ContentAsked.emplace_back(Part, State);
        *Content = TRect{Bounds->Left + 2, Bounds->Top + 1, Bounds->Right - 2, Bounds->Bottom - 1};
        return S_OK;
    }
    HRESULT
    GetThemeColor(HTHEME, Integer Part, Integer State, Integer Property, COLORREF *Color) override
    {
        // Answers for exactly one combination and fails otherwise. The case paints an edit in
        // state 4 and still gets a green frame, so the frame colour is asked for with state 1 and
        // not with the control's own state.
        if (Part != 1 || State != 1 || Property != 3801) {
            return E_FAIL;
        }
        *Color = RGB(0, 255, 0);
        return S_OK;
    }
};

TEST(ContainerViewInfo, ANativeBorderIsTheVisualStylesFrameAroundTheBackground)
{
    TFramedStyles fake;
    // Puts the fake in place of the library for the length of the scope. The fake is declared
    // first and so outlives the scope that refers to it.
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, fake};
    // Red occurs in neither picture, so a pixel that was not painted fails the comparison.
    TTestSurface surface(8, 5, RGB(255, 0, 0));
    TCanvas frame;
    frame.SetHandle(surface.Dc());
    TqcCanvas canvas(&frame);
    TqcContainerViewInfo info;
    info.NativeStyle = true;
    info.NativeState = 4;
    info.ThemedObjectType = totEdit;
    // The content rectangle of the fake turns these bounds into {2, 1, 6, 4}. The background fills
    // those four by three pixels, and the frame colour takes the rest.
    info.Bounds = TRect{0, 0, 8, 5};
    info.SetBackgroundColor(clBlue);
    info.BorderStyle = cbsSingle;
    info.Paint(&canvas);
    const std::map<COLORREF, char> legend{{RGB(0, 255, 0), 'g'}, {RGB(0, 0, 255), 'b'}};
    EXPECT_TRUE(surface.Matches(legend,
                                {"gggggggg", //
                                 "ggbbbbgg",
                                 "ggbbbbgg",
                                 "ggbbbbgg",
                                 "gggggggg"}));
    // One entry: the content rectangle is asked for once per paint, for part 1 and with the state
    // given above.
    EXPECT_EQ(fake.ContentAsked, (std::vector<std::pair<Integer, Integer>>{{1, 4}}));

    // Without a border the background fills everything.
    info.BorderStyle = cbsNone;
    // Painted over the first picture without clearing it, so any green left would show that the
    // background did not reach the bounds.
    info.Paint(&canvas);
    EXPECT_TRUE(
        surface.Matches(legend, {"bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb"}));
    EXPECT_TRUE(info.GetUpdateRegion()->IsEmpty());
    // Takes the borrowed context back before the canvas and the surface go out of scope.
    frame.SetHandle(nullptr);
}

} // namespace
