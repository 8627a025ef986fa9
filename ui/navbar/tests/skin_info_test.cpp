/*
 * Checks the lookups that TqxSkinInfo and TqxNavBarSkinInfo make over a skin. An info takes
 * ownership of the skin it is given, finds the groups and elements it knows by name and adds
 * placeholders to the skin for most that are missing. The tests ask the info for an object and
 * compare the answer with what the skin itself returns under the same name. The later tests
 * change, reload or remove the skin and check that the answers follow.
 */
#include "ui/navbar/skins/skin_info.h"

#include "ui/navbar/tests/nav_bar_fixture.h"
#include "ui/navbar/tests/skin_fixture.h"

#include <gtest/gtest.h>

namespace {

using navbar_test::MakeSampleSkin;

class SkinInfo : public ::testing::Test
{
protected:
    SkinInfo() { navbar_test::EnsureLibrary(); }
};

TEST_F(SkinInfo, MissingGroupsAndElementsBecomePlaceholdersInTheSkin)
{
    TqxNavBarSkinInfo info(MakeSampleSkin());
    // The info owns the skin from here on; this pointer is just a second way in, for comparing the
    // skin's own lookups with those of the info.
    TqxSkin *skin = info.Skin();

    TqxSkinControlGroup *common = skin->GetGroupByName(QStringLiteral("Common"));
    ASSERT_NE(common, nullptr);
    // A mark of 2 stands for a group or element that the lookup had to add, and 1, as checked for
    // GroupHeader below, for one the skin already had.
    EXPECT_EQ(common->UsageMark(), 2);
    EXPECT_EQ(info.Group(QStringLiteral("Common")), common);
    // The sample has no Common group, so these 21 elements all come from the lookups; one more
    // lookup in that group changes the number.
    EXPECT_EQ(common->Count(), 21);

    TqxSkinElement *button = info.Element(QStringLiteral("Common"), QStringLiteral("Button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->UsageMark(), 2);
    EXPECT_EQ(button->Image()->States(), SkinStateBit(esNormal));
    ASSERT_FALSE(button->Image()->Empty());
    // The placeholder shows a red cross of 32 by 32 pixels.
    TOwnedPtr<TBitmap> cross = button->Image()->Texture()->GetAsBitmap();
    ASSERT_EQ(cross->Width(), 32);
    ASSERT_EQ(cross->Height(), 32);
    // The centre and one point on each arm are red: (4, 4) lies on one diagonal and (27, 4) on the
    // other, as 31 - 4 = 27. The point (16, 4) lies between the arms.
    EXPECT_EQ(cross->Canvas()->Pixels(16, 16), clRed);
    EXPECT_EQ(cross->Canvas()->Pixels(4, 4), clRed);
    EXPECT_EQ(cross->Canvas()->Pixels(27, 4), clRed);
    EXPECT_NE(cross->Canvas()->Pixels(16, 4), clRed);

    // What the skin had is found, not replaced, and marked as used.
    TqxSkinElement *header = info.Element(QStringLiteral("NavBar"), QStringLiteral("GroupHeader"));
    EXPECT_EQ(header,
              skin->GetGroupByName(QStringLiteral("NavBar"))
                  ->GetElementByName(QStringLiteral("GroupHeader")));
    EXPECT_EQ(header->UsageMark(), 1);
    // The bar's own two elements come on top of the base lookups.
    EXPECT_NE(info.Element(QStringLiteral("NavBar"), QStringLiteral("Separator")), nullptr);
    EXPECT_NE(info.Element(QStringLiteral("NavBar"), QStringLiteral("DragDropItemTarget")),
              nullptr);
}

TEST_F(SkinInfo, ElementsLookedUpWithoutPlaceholderStayMissing)
{
    TqxSkinInfo info(std::make_unique<TqxSkin>());
    for (const auto &[group, element] : {std::pair{"Bars", "MainMenuCustomize"},
                                         std::pair{"Bars", "MainMenuDrag"},
                                         std::pair{"Scheduler", "TimeGridCurrentTimeIndicator"}}) {
        EXPECT_EQ(info.Element(QString::fromLatin1(group), QString::fromLatin1(element)), nullptr)
            << element;
        // The group itself exists, added along with its other elements, so it can be dereferenced
        // here and just the last lookup gives null.
        EXPECT_EQ(info.Skin()
                      ->GetGroupByName(QString::fromLatin1(group))
                      ->GetElementByName(QString::fromLatin1(element)),
                  nullptr);
    }
    EXPECT_NE(info.Element(QStringLiteral("Bars"), QStringLiteral("PopupMenu")), nullptr);
    // The base lookups do not add the bar's own elements.
    EXPECT_EQ(info.Element(QStringLiteral("NavBar"), QStringLiteral("Separator")), nullptr);
}

TEST_F(SkinInfo, ValuesComeFromTheSkinOrTheirDefaults)
{
    auto skin = std::make_unique<TqxSkin>();
    skin->AddColor(QStringLiteral("SelectionColor"), 0x00ABCDEF);
    TqxSkinControlGroup *navPane = skin->AddGroup(QStringLiteral("NavPane"));
    TqxSkinElement *caption = navPane->AddElement(QStringLiteral("Caption"));
    caption->AddProperty<TqxSkinIntegerProperty>(QStringLiteral("Height"))->SetValue(28);
    // A property of the wrong class is not taken for the one looked up.
    caption->AddProperty<TqxSkinStringProperty>(QStringLiteral("FontSize"));
    TqxSkinControlGroup *ribbon = skin->AddGroup(QStringLiteral("Ribbon"));
    ribbon->AddProperty<TqxSkinIntegerProperty>(QStringLiteral("SpaceBetweenTabGroups"))
        ->SetValue(5);
    // The info takes the skin over without copying it into the local pointer again: skin is null
    // after this line, and the tests below go through info.
    TqxSkinInfo info(std::move(skin));

    EXPECT_EQ(info.IntegerProperty(QStringLiteral("NavPane"),
                                   QStringLiteral("Caption"),
                                   QStringLiteral("Height"))
                  ->Value(),
              28);
    EXPECT_EQ(info.IntegerProperty(
                  QStringLiteral("NavPane"), QStringLiteral("Caption"), QStringLiteral("FontSize")),
              nullptr);
    // The property sits on the group itself, so no element is named.
    EXPECT_EQ(info.IntegerValue(
                  QStringLiteral("Ribbon"), QString(), QStringLiteral("SpaceBetweenTabGroups")),
              5);
    EXPECT_EQ(
        info.IntegerValue(QStringLiteral("Ribbon"), QString(), QStringLiteral("TabHeaderDownGrow")),
        1);
    EXPECT_EQ(info.ColorValue(
                  QStringLiteral("Ribbon"), QStringLiteral("Tab"), QStringLiteral("TextColorHot")),
              clDefault);
    EXPECT_EQ(info.SkinColor(QStringLiteral("SelectionColor"))->Value(), TColor(0x00ABCDEF));
    // A missing colour gives null, unlike a missing integer or colour value, for which a default
    // is returned.
    EXPECT_EQ(info.SkinColor(QStringLiteral("ContentColor")), nullptr);
    EXPECT_EQ(info.FormCaptionFontDelta(), 1);

    // The delta has a lower limit of 1: 0 and -2 both give 1, while 3 is passed on as it is.
    for (const auto &[value, expected] : {std::pair{0, 1}, std::pair{3, 3}, std::pair{-2, 1}}) {
        TqxSkinElement *formCaption
            = info.Element(QStringLiteral("Ribbon"), QStringLiteral("FormCaption"));
        auto *delta = static_cast<TqxSkinIntegerProperty *>(
            formCaption->GetPropertyByName(QStringLiteral("FontDelta")));
        // The first pass has to add the property; later passes find it and just change its value.
        if (delta == nullptr) {
            delta = formCaption->AddProperty<TqxSkinIntegerProperty>(QStringLiteral("FontDelta"));
        }
        delta->SetValue(value);
        EXPECT_EQ(info.FormCaptionFontDelta(), expected) << value;
    }
}

TEST_F(SkinInfo, ScrollPartsAndFormFramesFollowTheirElements)
{
    auto skin = std::make_unique<TqxSkin>();
    TqxSkinControlGroup *form = skin->AddGroup(QStringLiteral("Form"));
    form->AddElement(QStringLiteral("FormContent"))->SetColor(0x00445566);
    TqxSkinElement *left = form->AddElement(QStringLiteral("FormFrameLeft"));
    // Two states give the picture two frames, so its 8 pixels of width make 4 for each.
    left->Image()->SetStates(SkinStateBit(esNormal) | SkinStateBit(esActive));
    left->Image()->SetTexture(navbar_test::MakePicture(8, 30, clBlack).get());
    TqxSkinInfo info(std::move(skin));

    const TqxSkinScrollInfo *lineDown = info.ScrollInfo(sbkVertical, 2);
    ASSERT_NE(lineDown, nullptr);
    EXPECT_EQ(lineDown->Element,
              info.Element(QStringLiteral("Common"), QStringLiteral("ScrollButton")));
    EXPECT_EQ(lineDown->ImageIndex, 1);
    // The image index tells the directions apart: part 2 is image 1 on a vertical bar and image 3
    // on a horizontal one.
    EXPECT_EQ(info.ScrollInfo(sbkHorizontal, 2)->ImageIndex, 3);
    EXPECT_EQ(info.ScrollInfo(sbkHorizontal, 5)->Element,
              info.Element(QStringLiteral("Common"), QStringLiteral("ScrollContentHorz")));
    // Part 0 has no entry, so callers must be ready for null.
    EXPECT_EQ(info.ScrollInfo(sbkVertical, 0), nullptr);
    // The scroll button takes the colour of the form's content.
    EXPECT_EQ(lineDown->Element->Color(), TColor(0x00445566));
    // Two frames side by side: the left frame is 4 pixels wide; the placeholders' 32.
    EXPECT_EQ(info.FormFrame(false), (TRect{4, 0, 32, 32}));

    // Without a skin the lookups answer null instead of handing out objects of the skin that was
    // taken away.
    info.SetSkin(nullptr);
    EXPECT_EQ(info.ScrollInfo(sbkVertical, 2), nullptr);
    EXPECT_EQ(info.Group(QStringLiteral("Form")), nullptr);
    EXPECT_EQ(info.Element(QStringLiteral("Form"), QStringLiteral("FormContent")), nullptr);
}

TEST_F(SkinInfo, EveryChangeOfTheSkinRunsTheLookupsAgain)
{
    TqxNavBarSkinInfo info(std::make_unique<TqxSkin>());
    TqxSkinElement *placeholder = info.Element(QStringLiteral("NavBar"), QStringLiteral("Item"));
    // This pointer must not be used after the load below, which replaces the object behind it.
    ASSERT_NE(placeholder, nullptr);

    // Loading a new content replaces every object; the cached references follow.
    TMemoryStream stream;
    info.Skin()->LoadFromStream(
        navbar_test::StreamOf(stream, navbar_test::SkinBytes(*MakeSampleSkin())));
    // Nothing asks the info to refresh between the load and this line; the skin's change notice
    // has to do it.
    TqxSkinElement *header = info.Element(QStringLiteral("NavBar"), QStringLiteral("GroupHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->Color(), TColor(0x00C08040));
    EXPECT_EQ(info.Skin()
                  ->GetGroupByName(QStringLiteral("NavBar"))
                  ->GetElementByName(QStringLiteral("GroupHeader")),
              header);
    EXPECT_EQ(info.Group(QStringLiteral("NavBar")),
              info.Skin()->GetGroupByName(QStringLiteral("NavBar")));
    // The info stays registered once, however often its lookups have run; a second registration
    // would run them twice for each change.
    EXPECT_EQ(info.Skin()->ListenerCount(), 1);
}

} // namespace
