// What a change of the manager's look and options sets off: the open Customize dialog shows the
// options and the look the program set, the dock sites drop their cached fill when the system's
// colours change and the light checker brush is made anew in them, the hot image list reaches the items that use it, a font change reaches the
// popup menus and the font listeners, and the end of an update block tidies the dock sites.

#include "customize_fixture.h"
#include "dock_fixture.h"
#include "platform/fw/graphics/image_list.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/system_colors.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/object_links.h"

namespace {

using namespace customize_testing;

TEST_F(CustomizeTest, TheOpenCustomizeDialogShowsTheOptionsAndTheLookTheProgramSets)
{
    TqxBarCustomizationForm *form = Open();
    ASSERT_NE(form, nullptr);
    Manager->SetShowHint(true);
    Manager->SetShowShortCutInHint(false);
    Manager->SetMenusShowRecentItemsFirst(true);
    Manager->SetShowFullMenusAfterDelay(true);
    Manager->SetMenuAnimations(maNone);
    form->RefreshOptions();
    ASSERT_TRUE(form->CBHint1Ex->Checked());

    Manager->SetShowHint(false);
    EXPECT_FALSE(form->CBHint1Ex->Checked());
    Manager->SetShowShortCutInHint(true);
    EXPECT_TRUE(form->CBHint2Ex->Checked());
    Manager->SetShowFullMenusAfterDelay(false);
    EXPECT_FALSE(form->CBShowFullMenusAfterDelay->Checked());
    Manager->SetMenuAnimations(maSlide);
    EXPECT_EQ(form->ComboBoxMenuAnimationsEx->ItemIndex(), Integer(maSlide));
    // The look decides which options the page offers.
    Manager->SetStyle(bmsStandard);
    EXPECT_TRUE(form->StandardOptionsPanel->Visible());
    Manager->SetStyle(bmsOffice11);
    EXPECT_FALSE(form->StandardOptionsPanel->Visible());
}

class ManagerStyleTest : public dock_test::DockFixture
{};

TEST_F(ManagerStyleTest, AChangeOfTheSystemColoursDropsTheDockSitesCachedFill)
{
    Manager->SetStyle(bmsOffice11);
    TqxBar *bar = AddToolbar(QStringLiteral("Transport"), 0, {{23, 22}, {23, 22}});
    bar->SetVisible(true);
    const auto paint = [this] {
        TOwnedPtr<TBitmap> surface(new TBitmap);
        surface->SetSize(Top->ClientWidth(), Top->ClientHeight());
        Top->DrawBackground(surface->Canvas(), Top->ClientRect(), clNone, Top->ClientRect());
    };
    paint();
    ASSERT_GT(Top->BackgroundCache()->Width(), 0);
    // As the form's window receives it: the site's own window is not told.
    Manager->ProcessFormMessage(Form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(Top->BackgroundCache()->Width(), 0) << "the site would paint in the old colours";
    // A new look does the same.
    paint();
    ASSERT_GT(Top->BackgroundCache()->Width(), 0);
    Manager->SetNotDocking(TqxBarDockingStyles{dsBottom});
    EXPECT_EQ(Top->BackgroundCache()->Width(), 0);
    EXPECT_TRUE(Manager->NotDocking().Contains(dsBottom));
}

TEST_F(ManagerStyleTest, TheLightBrushIsAFaceAndHighlightCheckerMadeAnewInNewColours)
{
    // What the brush paints over a few of its 8 x 8 tiles, as rows of 'f' (face), 'h'
    // (highlight) and '?' (anything else).
    const auto painted = [] {
        TOwnedPtr<TBitmap> surface(new TBitmap);
        surface->SetSize(10, 10);
        const TRect all{0, 0, 10, 10};
        FillRect(surface->Canvas()->Handle(), &all, DitheredBrush());
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        std::string rows;
        for (Integer y = 0; y < 10; ++y) {
            for (Integer x = 0; x < 10; ++x) {
                const COLORREF pixel = GetPixel(surface->Canvas()->Handle(), x, y);
                rows += pixel == face ? 'f' : pixel == highlight ? 'h' : '?';
            }
            rows += '\n';
        }
        return rows;
    };
    std::string checker;
    for (Integer y = 0; y < 10; ++y) {
        for (Integer x = 0; x < 10; ++x) {
            checker += (x % 2) == (y % 2) ? 'f' : 'h';
        }
        checker += '\n';
    }
    ASSERT_NE(DitheredBrush(), nullptr);
    EXPECT_EQ(painted(), checker);
    {
        TEditedSystemColorTable dark{{COLOR_BTNFACE, 0x203040}, {COLOR_BTNHIGHLIGHT, 0x80C0F0}};
        TServiceScope<ISystemColorTable> colours(&SetSystemColorTable, dark);
        Manager->ProcessFormMessage(Form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
        EXPECT_EQ(painted(), checker) << "the brush kept the old colours";
    }
    Manager->ProcessFormMessage(Form->Handle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(painted(), checker);
}

class TCountingButton : public TqxBarLargeButton
{
public:
    using TqxBarLargeButton::TqxBarLargeButton;
    void HotGlyphChanged() override
    {
        ++HotChanges;
        TqxBarLargeButton::HotGlyphChanged();
    }
    Integer HotChanges = 0;
};

TEST_F(ManagerStyleTest, TheHotImagesReachTheItemsThatShowOneAndTheFontTheMenusAndListeners)
{
    auto *hot = new TCountingButton(Form.get());
    hot->SetHotImageIndex(0);
    auto *plain = new TCountingButton(Form.get());
    auto *images = new TCustomImageList(16, 16, Form.get());
    Manager->ImageOptions()->SetHotImages(images);
    hot->HotChanges = 0;
    plain->HotChanges = 0;
    TOwnedPtr<TBitmap> picture(new TBitmap);
    picture->SetSize(16, 16);
    images->AddMasked(picture.get(), clFuchsia);
    EXPECT_EQ(hot->HotChanges, 1);
    EXPECT_EQ(plain->HotChanges, 0);

    auto *menu = new TqxBarPopupMenu(Form.get());
    auto *ownMenu = new TqxBarPopupMenu(Form.get());
    ownMenu->Font()->SetSize(20);
    ASSERT_TRUE(ownMenu->UseOwnFont());
    Integer told = 0;
    Manager->SystemFontChangedHandlers().Add(
        TqcEventHandler([&told](TObject *, void *) { ++told; }));
    // Unscaled, the size given is the size the menus take.
    Manager->SetScaled(false);
    Manager->Font()->SetSize(14);
    EXPECT_EQ(menu->Font()->Size(), 14);
    EXPECT_FALSE(menu->UseOwnFont());
    EXPECT_EQ(ownMenu->Font()->Size(), 20);
    EXPECT_EQ(told, 1);
}

TEST_F(ManagerStyleTest, TheEndOfAnUpdateBlockRebuildsFloatingToolbarsAndDropsEmptyRows)
{
    TqxBar *docked = AddToolbar(QStringLiteral("Docked"), 0, {{23, 22}});
    docked->SetVisible(true);
    TqxBar *floating = AddToolbar(QStringLiteral("Floating"), 0, {{23, 22}});
    floating->SetDockingStyle(dsNone);
    floating->SetVisible(true);
    TqxBarItemControl *floatingControl = floating->ItemLinks()->Links(0)->Control();
    TqxBarItemControl *dockedControl = docked->ItemLinks()->Links(0)->Control();
    ASSERT_NE(floatingControl, nullptr);
    Top->AddRow();
    ASSERT_EQ(Top->GetRowCount(), 2);
    TqcObjectLinkScope floatingKept(floatingControl);
    TqcObjectLinkScope dockedKept(dockedControl);
    Manager->BeginUpdate();
    Manager->EndUpdate(false);
    // The floating toolbar's controls are made anew; the docked one keeps its own.
    EXPECT_FALSE(floatingKept.Alive());
    EXPECT_NE(floating->ItemLinks()->Links(0)->Control(), nullptr);
    EXPECT_TRUE(dockedKept.Alive());
    EXPECT_EQ(Top->GetRowCount(), 1);
}

} // namespace

namespace {

TEST_F(ManagerStyleTest, AnotherLookAndFeelTakesTheLookTheManagerPaintsWith)
{
    const struct
    {
        TqxBarManagerStyle Style;
        TqcLookAndFeelKind Kind;
    } looks[] = {
        {bmsStandard, lfFlat},
        {bmsEnhanced, lfFlat},
        {bmsFlat, lfUltraFlat},
        {bmsOffice11, lfOffice11},
    };
    TqcLookAndFeel target;
    for (const auto &look : looks) {
        target.SetNativeStyle(true);
        target.SetSkinName(QStringLiteral("Left over"));
        Manager->SetStyle(look.Style);
        Manager->AssignLookAndFeelTo(&target);
        EXPECT_EQ(target.GetKind(), look.Kind) << int(look.Style);
        EXPECT_FALSE(target.GetNativeStyle()) << int(look.Style);
        EXPECT_TRUE(target.GetSkinName().isEmpty()) << int(look.Style);
        // The painter made for the style is the one the manager names.
        ASSERT_NE(Manager->DefaultPainter(), nullptr);
        EXPECT_EQ(Manager->GetDefaultPainterClass(), Manager->GetPainterClass()) << int(look.Style);
    }
    // The themed look, where the theme can be used, is the native one.
    Manager->SetStyle(bmsXP);
    Manager->AssignLookAndFeelTo(&target);
    EXPECT_EQ(target.GetNativeStyle(), Manager->ThemeAvailable());
    Manager->AssignLookAndFeelTo(nullptr);
}

} // namespace
