// The parts panel styles own: how each key box reads, the lamps of an indicator panel and the
// control of a container panel; a change of any of them reaches the bar's layout.

#include "platform/fw/forms/forms.h"
#include "ui/bars/statusbar/indicator_panel_style.h"
#include "ui/bars/statusbar/keyboard_panel_style.h"
#include "ui/bars/statusbar/panel_styles.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

/// A container control as one that came with the form's ancestor.
class TInheritedContainer : public TqxStatusBarContainerControl
{
public:
    explicit TInheritedContainer(TComponent *AOwner)
        : TqxStatusBarContainerControl(AOwner)
    {
        TComponentState state = ComponentState();
        state.Include(csAncestor);
        SetComponentState(state);
    }
};

class StatusStylePartsTest : public ::testing::Test
{
protected:
    StatusStylePartsTest()
    {
        Form.reset(new TForm(nullptr));
        Form->SetBounds(0, 0, 600, 200);
        Bar = new TqxStatusBar(Form.get());
        Bar->SetParent(Form.get());
        Bar->SetSizeGrip(false);
    }
    ~StatusStylePartsTest() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template<class TStyle>
    TStyle *AddStyled()
    {
        TqxStatusBarPanel *panel = Bar->AddPanel();
        panel->SetPanelStyleClassName(TStyle::StaticClass()->ClassName());
        return static_cast<TStyle *>(panel->PanelStyle());
    }
    /// The laid-out width of the first panel.
    Integer FirstWidth() const { return Bar->ViewInfo().GetItemWidth(0); }

    TOwnedPtr<TForm> Form;
    TqxStatusBar *Bar = nullptr;
};

} // namespace

TEST_F(StatusStylePartsTest, KeyBoxesReadAsTheirAppearancesSayAndTheBarFollowsChanges)
{
    auto *keys = AddStyled<TqxStatusBarKeyboardStatePanelStyle>();
    Bar->AddPanel();
    struct Expected
    {
        TqxStatusBarKeyStateAppearance *Appearance;
        TqxStatusBarKeyboardState State;
        Integer Code;
        const char *Active;
        const char *Inactive;
    };
    const Expected table[] = {
        {keys->CapsLockKeyAppearance(), qxksCapsLock, 20, "CAPS", "CAPS"},
        {keys->NumLockKeyAppearance(), qxksNumLock, 144, "NUM", "NUM"},
        {keys->ScrollLockKeyAppearance(), qxksScrollLock, 145, "SCRL", "SCRL"},
        {keys->InsertKeyAppearance(), qxksInsert, 45, "OVR", "INS"},
    };
    for (const Expected &e : table) {
        EXPECT_EQ(e.Appearance->State(), e.State);
        EXPECT_EQ(e.Appearance->Code(), e.Code);
        EXPECT_EQ(e.Appearance->ActiveCaption(), QString::fromLatin1(e.Active));
        EXPECT_EQ(e.Appearance->InactiveCaption(), QString::fromLatin1(e.Inactive));
        EXPECT_EQ(e.Appearance->ActiveFontColor(), keys->Font()->Color());
        EXPECT_EQ(e.Appearance->InactiveFontColor(), clBtnShadow);
    }

    // A longer caption widens the panel in the bar's layout at once.
    const Integer before = FirstWidth();
    keys->CapsLockKeyAppearance()->SetActiveCaption(QStringLiteral("CAPITALS"));
    EXPECT_GT(FirstWidth(), before);

    // Another panel's keys read alike, each box keeping its own key.
    auto *copy = AddStyled<TqxStatusBarKeyboardStatePanelStyle>();
    copy->SetCapsLockKeyAppearance(keys->CapsLockKeyAppearance());
    EXPECT_EQ(copy->CapsLockKeyAppearance()->ActiveCaption(), QStringLiteral("CAPITALS"));
    copy->SetInsertKeyAppearance(keys->CapsLockKeyAppearance());
    EXPECT_EQ(copy->InsertKeyAppearance()->Code(), 45);
    EXPECT_EQ(copy->InsertKeyAppearance()->InactiveCaption(), QStringLiteral("CAPS"));
}

TEST_F(StatusStylePartsTest, LampsAreMeasuredByTheirPicturesAndTheBarFollowsChanges)
{
    auto *lamps = AddStyled<TqxStatusBarStateIndicatorPanelStyle>();
    Bar->AddPanel();
    TqxStatusBarStateIndicatorItem *lamp = lamps->Indicators()->Add();
    EXPECT_EQ(lamp->IndicatorType(), sitOff);
    EXPECT_EQ(lamp->Bitmap()->Width(), 17);
    EXPECT_EQ(lamp->Bitmap()->Height(), 8);
    EXPECT_EQ(lamp->Bitmap()->Canvas()->Pixels(8, 4), ColorToRGB(clGray));
    lamp->SetIndicatorType(sitPurple);
    EXPECT_EQ(lamp->Bitmap()->Canvas()->Pixels(8, 4), ColorToRGB(clPurple));

    // Laid out at once: 4 + 17 + 4 and the bevel; a hidden lamp takes no room.
    EXPECT_EQ(FirstWidth(), 25 + 2);
    lamps->Indicators()->Add();
    EXPECT_EQ(FirstWidth(), 46 + 2);
    lamp->SetVisible(false);
    EXPECT_EQ(FirstWidth(), 25 + 2);
}

TEST_F(StatusStylePartsTest, AContainerPanelAndItsControlGoTogether)
{
    Bar->SetName(QStringLiteral("Status"));
    auto *style = AddStyled<TqxStatusBarContainerPanelStyle>();
    TqxStatusBarPanel *panel = style->Panel();
    TqxStatusBarContainerControl *container = style->Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->Parent(), Bar);
    EXPECT_EQ(container->Owner(), Form.get());

    // Found among the bar's children by name, linked to a panel or not.
    auto *loose = new TqxStatusBarContainerControl(Form.get());
    loose->SetName(QStringLiteral("Meter"));
    loose->SetParent(Bar);
    EXPECT_EQ(Bar->FindContainerControl(QStringLiteral("METER")), loose);
    EXPECT_EQ(Bar->FindContainerControl(QStringLiteral("Gauge")), nullptr);
    EXPECT_EQ(GetClass(u"TqxStatusBarContainerControl"),
              TqxStatusBarContainerControl::StaticClass());

    // Let go of, the control is freed with it.
    TqcObjectLinkScope watch(container);
    style->SetContainer(nullptr);
    EXPECT_FALSE(watch.Alive());

    // Freed by itself, the panel is left without the style.
    style->SetContainer(new TqxStatusBarContainerControl(Form.get()));
    style->Container()->Free();
    EXPECT_EQ(panel->PanelStyle(), nullptr);

    // Designing, containers are named after the bar with the panel's number, or the next free one.
    Bar->SetDesigning(true);
    auto *taken = new TqxStatusBarContainerControl(Form.get());
    const Integer nextID = Bar->Panels()->Count();
    taken->SetName(QStringLiteral("StatusContainer%1").arg(nextID));
    auto *named = AddStyled<TqxStatusBarContainerPanelStyle>();
    EXPECT_EQ(named->Panel()->ID(), nextID);
    EXPECT_EQ(named->Container()->Name(), QStringLiteral("StatusContainer%1").arg(nextID + 1));
}

TEST_F(StatusStylePartsTest, APanelWhoseContainerCameFromTheAncestorFormStays)
{
    auto *style = AddStyled<TqxStatusBarContainerPanelStyle>();
    TqxStatusBarPanel *panel = style->Panel();
    style->SetContainer(new TInheritedContainer(Form.get()));
    const QString message = QStringLiteral(
        "Selection contains a component introduced in an ancestor form which cannot be deleted");
    const auto refusal = [&](const std::function<void()> &AAction) {
        try {
            AAction();
        } catch (const EqxException &e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(refusal([&] { Bar->Panels()->Delete(0); }), message);
    EXPECT_EQ(refusal([&] { panel->SetPanelStyleClassName(QString()); }), message);
    ASSERT_EQ(Bar->Panels()->Count(), 1);
    EXPECT_EQ(panel->PanelStyle(), style);
    // While the bar is being updated the panel goes, and with the bar it goes anyway.
    Bar->Updating();
    panel->SetPanelStyleClassName(QString());
    EXPECT_EQ(panel->PanelStyle(), nullptr);
    Bar->Updated();
    AddStyled<TqxStatusBarContainerPanelStyle>()->SetContainer(new TInheritedContainer(Form.get()));
}
