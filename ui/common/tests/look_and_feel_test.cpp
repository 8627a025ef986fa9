/*
 * Tests how a look and feel finds its values and painter, and whom it tells about changes. Values
 * it does not assign come from its master, or from the shared root when it has none, and the
 * painter follows from kind, native style and skin name. Most tests attach a TRecorder, make a
 * change and compare the recorded bits. The root outlives each test, so the fixture resets it at
 * the end, and a fake visual styles library decides whether native painting is available.
 */
#include "ui/common/lookandfeel/look_and_feel.h"

#include "platform/win/messages.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window_core.h"
#include "ui/common/core/core_services.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/winxp_painter.h"
#include "ui/common/tests/control_test_host.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// Records every notification a look and feel sends to it.
class TRecorder
    : public TObject
    , public IqcLookAndFeelListener
{
public:
    // One entry for each call, so a test sees a repeated or missing notice as well as a wrong one.
    std::vector<std::uint64_t> Changes;
    // The senders are being destroyed when they are stored, so these pointers may be compared but
    // not followed.
    std::vector<TqcLookAndFeel *> Destroying;
    // Several recorders can share one journal, which shows the order of calls between them. Null
    // means that no order is kept.
    std::vector<std::string> *Journal = nullptr;
    std::string Name;

    TObject *GetListenerObject() override { return this; }
    void MasterChanged(TqcLookAndFeel *, TqcLookAndFeelValues AValues) override
    {
        Changes.push_back(AValues.Bits());
        if (Journal != nullptr) {
            Journal->push_back(Name);
        }
    }
    void MasterDestroying(TqcLookAndFeel *Sender) override { Destroying.push_back(Sender); }
};

// The bits a set of changed values yields; a notice about kind and native style together is 1 | 2
// = 3.
constexpr std::uint64_t Kind = 1;
constexpr std::uint64_t Native = 2;
constexpr std::uint64_t Skin = 4;

// A missing painter becomes the text "null", so a failed comparison prints something readable
// instead of crashing.
std::string PainterName(TqcLookAndFeelPainterClass APainter)
{
    return APainter != nullptr ? APainter->ClassName() : "null";
}

// Puts the fake visual styles library in place, switched off, and fetches the root. Tests that
// need native painting turn the fake on themselves.
class LookAndFeel : public testing::Test
{
protected:
    void SetUp() override
    {
        Fake.Active = false;
        Root = GetRootLookAndFeel();
        ASSERT_NE(Root, nullptr);
    }
    // The root is shared by the whole program, so an assignment left on it would change the
    // defaults the next test expects.
    void TearDown() override { Root->ResetAssignedValues(); }

    TFakeStyles Fake;
    // Declared after Fake and therefore destroyed before it, so the fake still exists when the
    // scope ends.
    TServiceScope<IqxVisualStylesLibrary> Scope{&SetVisualStylesLibrary, Fake};
    TqcLookAndFeel *Root = nullptr;
};

TEST_F(LookAndFeel, ANewObjectFollowsTheRootDefaults)
{
    TqcLookAndFeel lf;
    EXPECT_EQ(lf.GetKind(), lfUltraFlat);
    EXPECT_FALSE(lf.GetNativeStyle());
    EXPECT_TRUE(lf.GetSkinName().isEmpty());
    EXPECT_TRUE(lf.GetAssignedValues().Empty());
    EXPECT_EQ(PainterName(lf.GetActivePainter()), "TqcUltraFlatLookAndFeelPainter");
    // No master was set, yet the root acts as one. The root itself has none above it, which ends
    // the chain.
    EXPECT_EQ(lf.GetEffectiveMaster(), Root);
    EXPECT_EQ(Root->GetEffectiveMaster(), nullptr);
}

// One child follows the root; each step acts on the child or the root and names what the
// child's listener hears and which painter the child then resolves.
TEST_F(LookAndFeel, NotificationsFollowAssignmentsAndTheMaster)
{
    TqcLookAndFeel child;
    TRecorder listener;
    child.AttachListener(&listener);
    std::vector<std::uint64_t> handlerCalls;
    // The event gets the same bits as the listener, so both are checked against one expected list.
    child.OnLookAndFeelChanged = [&](TqcLookAndFeel *, TqcLookAndFeelValues AValues) {
        handlerCalls.push_back(AValues.Bits());
    };

    struct TStep
    {
        const char *What;
        std::function<void()> Act;
        std::vector<std::uint64_t> Heard;
        const char *Painter;
    };
    // The steps build on each other and cannot be reordered. A notice is due only when a value the
    // child shows changes: the root's Flat goes unheard while the child has its own Office 2003,
    // and is heard as Kind once the child forgets it. In the last step native style and skin name
    // fall back, giving 2 | 4 = 6, while the kind stays Standard because the root has it too.
    const std::vector<TStep> steps{
        {"child kind Office 2003",
         [&] { child.SetKind(lfOffice11); },
         {Kind},
         "TqcOffice11LookAndFeelPainter"},
        {"the same kind again",
         [&] { child.SetKind(lfOffice11); },
         {},
         "TqcOffice11LookAndFeelPainter"},
        {"root kind Flat while the child assigns its own",
         [&] { Root->SetKind(lfFlat); },
         {},
         "TqcOffice11LookAndFeelPainter"},
        {"child forgets its assignments",
         [&] { child.ResetAssignedValues(); },
         {Kind},
         "TqcFlatLookAndFeelPainter"},
        {"root kind Standard reaches the child",
         [&] { Root->SetKind(lfStandard); },
         {Kind},
         "TqcStandardLookAndFeelPainter"},
        {"child assigns the kind it already shows",
         [&] { child.SetKind(lfStandard); },
         {},
         "TqcStandardLookAndFeelPainter"},
        {"native style on while visual styles are off",
         [&] { child.SetNativeStyle(true); },
         {Native},
         "TqcStandardLookAndFeelPainter"},
        {"an unknown skin name",
         [&] { child.SetSkinName(QStringLiteral("Nowhere")); },
         {Skin},
         "TqcStandardLookAndFeelPainter"},
        {"several values at once",
         [&] { child.SetAssignedValues({}); },
         {Native | Skin},
         "TqcStandardLookAndFeelPainter"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.What);
        // Cleared before acting, so what is compared comes from this step alone.
        listener.Changes.clear();
        handlerCalls.clear();
        step.Act();
        EXPECT_EQ(listener.Changes, step.Heard);
        EXPECT_EQ(handlerCalls, step.Heard);
        EXPECT_EQ(PainterName(child.GetActivePainter()), step.Painter);
    }
    // The recorder is declared after the child and is destroyed first, so it has to leave the
    // child's list before that.
    child.DetachListener(&listener);
}

TEST_F(LookAndFeel, NativeStyleTakesTheVisualStylePainterOnceStylesAreUsable)
{
    TqcLookAndFeel lf;
    lf.SetKind(lfOffice11);
    lf.SetNativeStyle(true);
    // Native style is assigned but styles are off, so the painter still follows the kind.
    EXPECT_EQ(PainterName(lf.GetActivePainter()), "TqcOffice11LookAndFeelPainter");

    // The order matters: the fake first reports styles as active, then the message announces the
    // change, and then the notification has lf choose its painter again.
    Fake.Active = true;
    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    lf.NotifyChanged({lfvNativeStyle});
    EXPECT_EQ(PainterName(lf.GetActivePainter()), "TqcWinXPLookAndFeelPainter");
    // The scroll bar asks for its own type; a type without a theme keeps the kind's painter.
    EXPECT_EQ(PainterName(lf.GetPainterForThemeType(totScrollBar)), "TqcWinXPLookAndFeelPainter");
    EXPECT_EQ(PainterName(lf.GetPainterForThemeType(totClock)), "TqcOffice11LookAndFeelPainter");
}

TEST_F(LookAndFeel, SkinNamesResolveOnlyThroughTheSkinList)
{
    TqcLookAndFeel lf;
    lf.SetSkinName(QString());
    // An empty name still counts as an assigned value, though it selects no skin.
    EXPECT_TRUE(lf.GetAssignedValues().Contains(lfvSkinName));
    EXPECT_EQ(PainterName(lf.GetActivePainter()), "TqcUltraFlatLookAndFeelPainter");

    auto *skins = GetExtendedStylePainters();
    ASSERT_NE(skins, nullptr);
    // Set before such a skin exists. After registration the notification makes lf look the name up
    // again, and "Slate" finds "slate" because case is ignored.
    lf.SetSkinName(QStringLiteral("Slate"));
    skins->Register(QStringLiteral("slate"), TqcFlatLookAndFeelPainter::Instance());
    lf.NotifyChanged(lfvAll);
    EXPECT_EQ(PainterName(lf.GetActivePainter()), "TqcFlatLookAndFeelPainter");
    EXPECT_TRUE(skins->HasListener(&lf));
    // Native style drops the skin painter.
    lf.SetNativeStyle(true);
    EXPECT_EQ(PainterName(lf.GetActivePainter()), "TqcUltraFlatLookAndFeelPainter");
    // Once the skin painter is dropped, lf has no reason to follow the skin list and leaves it.
    EXPECT_FALSE(skins->HasListener(&lf));
    // The skin list is shared, so the entry is taken out again for later tests; the check below
    // also shows that this works in any case.
    skins->Unregister(QStringLiteral("SLATE"));
    EXPECT_EQ(skins->Count(), 0);
}

TEST_F(LookAndFeel, AssignFromStyle)
{
    struct TCase
    {
        Integer Style;
        bool Native;
        TqcLookAndFeelKind Kind;
    };
    // Of these styles only 3 turns native style on, and 9, outside the range of the others, ends
    // as lfStandard.
    for (const TCase c : {TCase{0, false, lfFlat},
                          TCase{1, false, lfStandard},
                          TCase{2, false, lfUltraFlat},
                          TCase{3, true, lfOffice11},
                          TCase{4, false, lfOffice11},
                          TCase{9, false, lfStandard}}) {
        SCOPED_TRACE(c.Style);
        TqcLookAndFeel lf;
        // Starts from lfOffice11, so a style that left the kind alone would fail in the rows that
        // expect another one.
        lf.SetKind(lfOffice11);
        lf.AssignFromStyle(c.Style);
        EXPECT_EQ(lf.GetNativeStyle(), c.Native);
        EXPECT_EQ(lf.GetKind(), c.Kind);
    }
}

TEST_F(LookAndFeel, AssignCopiesValuesAndMasterAndRefusesOtherSources)
{
    TqcLookAndFeel master;
    master.SetKind(lfFlat);
    TqcLookAndFeel source;
    source.SetMasterLookAndFeel(&master);
    source.SetNativeStyle(true);
    TqcLookAndFeel target;
    TRecorder listener;
    target.AttachListener(&listener);

    target.Assign(&source);
    EXPECT_EQ(target.GetMasterLookAndFeel(), &master);
    // Only native style is copied as assigned. The Flat kind was never the source's own, so the
    // target gets it through the copied master.
    EXPECT_EQ(target.GetAssignedValues(), TqcLookAndFeelValues{lfvNativeStyle});
    EXPECT_EQ(target.GetKind(), lfFlat);
    // Both changes arrive in one notice: the kind goes from UltraFlat to Flat and native style
    // turns on.
    EXPECT_EQ(listener.Changes, (std::vector<std::uint64_t>{Kind | Native}));

    TPersistent other;
    EXPECT_THROW(target.Assign(&other), EConvertError);
    target.DetachListener(&listener);
}

TEST_F(LookAndFeel, DestroyingAMasterHandsItsFollowersToTheRoot)
{
    // Held by pointer so that the test can destroy it while its followers are still alive.
    auto master = std::make_unique<TqcLookAndFeel>();
    master->SetKind(lfOffice11);
    std::vector<std::unique_ptr<TqcLookAndFeel>> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(std::make_unique<TqcLookAndFeel>());
        children.back()->SetMasterLookAndFeel(master.get());
        EXPECT_EQ(children.back()->GetKind(), lfOffice11);
    }
    TRecorder watcher;
    master->AttachListener(&watcher);
    // The three children count too, since a follower listens to its master; with the watcher that
    // makes 4.
    EXPECT_EQ(master->ListenerCount(), 4);

    // Kept only to compare addresses after the master is gone.
    auto *gone = master.get();
    master.reset();
    EXPECT_EQ(watcher.Destroying, std::vector<TqcLookAndFeel *>{gone});
    for (const auto &child : children) {
        // Null means that no master is set, so the kind now comes from the root, which shows
        // lfUltraFlat.
        EXPECT_EQ(child->GetMasterLookAndFeel(), nullptr);
        EXPECT_EQ(child->GetKind(), lfUltraFlat);
        EXPECT_EQ(PainterName(child->GetActivePainter()), "TqcUltraFlatLookAndFeelPainter");
    }
}

TEST_F(LookAndFeel, MasterRulesAndRings)
{
    TqcLookAndFeel a;
    TqcLookAndFeel b;
    TRecorder listener;
    a.AttachListener(&listener);
    a.SetMasterLookAndFeel(Root); // already the effective master
    // Naming itself as master is ignored without an exception or a notice.
    a.SetMasterLookAndFeel(&a);
    EXPECT_EQ(a.GetMasterLookAndFeel(), nullptr);
    EXPECT_TRUE(listener.Changes.empty());

    a.SetMasterLookAndFeel(&b);
    // b would follow a, which already follows b. The ring is refused with an exception and b keeps
    // its null master.
    EXPECT_THROW(b.SetMasterLookAndFeel(&a), EqxException);
    EXPECT_EQ(b.GetMasterLookAndFeel(), nullptr);
    // Even when it is given a master the root follows nobody, otherwise a chain that ends at the
    // root could turn back on itself.
    Root->SetMasterLookAndFeel(&a);
    EXPECT_EQ(Root->GetEffectiveMaster(), nullptr);
    a.DetachListener(&listener);
}

TEST_F(LookAndFeel, AListenerLeavingDuringItsCallDoesNotHideTheNext)
{
    TqcLookAndFeel lf;
    struct TLeaver : TRecorder
    {
        TqcLookAndFeel *From = nullptr;
        void MasterChanged(TqcLookAndFeel *Sender, TqcLookAndFeelValues AValues) override
        {
            TRecorder::MasterChanged(Sender, AValues);
            // Leaves the list while lf is still going through it, which is the situation under
            // test.
            From->DetachListener(this);
        }
    } leaver;
    leaver.From = &lf;
    TRecorder next;
    lf.AttachListener(&leaver);
    lf.AttachListener(&next);
    // Attaching the same listener twice has no effect, so the count is 2 and the change is heard
    // once.
    lf.AttachListener(&next);
    EXPECT_EQ(lf.ListenerCount(), 2);
    lf.SetKind(lfFlat);
    EXPECT_EQ(leaver.Changes.size(), 1U);
    // The entry before this one has just vanished, so a walk by plain position would step over it.
    EXPECT_EQ(next.Changes.size(), 1U);
    lf.DetachListener(&next);
}

TEST_F(LookAndFeel, ASystemColourChangeReachesPrimaryNotifiersFirstThenEveryLookAndFeel)
{
    std::vector<std::string> journal;
    // The true flag makes this notifier primary, so it is called before the root's own, although
    // that one was registered earlier.
    TqcSystemPaletteChangedNotifier primary(true);
    primary.OnSystemPaletteChanged = [&] { journal.push_back("primary"); };
    TqcLookAndFeel first;
    TqcLookAndFeel second;
    TRecorder l1;
    TRecorder l2;
    l1.Name = "first";
    l2.Name = "second";
    l1.Journal = l2.Journal = &journal;
    first.AttachListener(&l1);
    second.AttachListener(&l2);

    const LRESULT result = SendMessage(SystemPaletteListenerWindow(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(result, 0);
    // Other notifiers go from the last registered to the first; the root, registered before both,
    // comes last and passes the change on to its followers in the order they joined.
    EXPECT_EQ(journal, (std::vector<std::string>{"primary", "second", "first", "first", "second"}));
    // Each hears Native twice: first from its own notifier, then from the root it follows.
    EXPECT_EQ(l1.Changes, (std::vector<std::uint64_t>{Native, Native}));
    EXPECT_EQ(l2.Changes, (std::vector<std::uint64_t>{Native, Native}));
    first.DetachListener(&l1);
    second.DetachListener(&l2);
}

TEST_F(LookAndFeel, TheDesktopsColourChangeReachesTheListenersHiddenWindow)
{
    // The desktop announces new colours to every top-level window of the program, the hidden
    // one of the palette listener included.
    TOwnedPtr<control_test::TTestHost> shown(new control_test::TTestHost(nullptr));
    // A visible window of the program is needed for the desktop's announcement.
    shown->Show();
    std::vector<std::string> journal;
    TqcSystemPaletteChangedNotifier primary(true);
    primary.OnSystemPaletteChanged = [&] { journal.push_back("primary"); };
    TqcLookAndFeel own;
    TRecorder listener;
    listener.Name = "own";
    listener.Journal = &journal;
    own.AttachListener(&listener);

    const QPalette original = QGuiApplication::palette();
    QPalette changed = original;
    changed.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(changed);
    // Copied before the palette is put back, because restoring it is another colour change and
    // would add more entries.
    const std::vector<std::string> heard = journal;
    const std::vector<std::uint64_t> changes = listener.Changes;
    QGuiApplication::setPalette(original);
    own.DetachListener(&listener);

    // Once from its own notifier, once more through the root it follows.
    EXPECT_EQ(heard, (std::vector<std::string>{"primary", "own", "own"}));
    EXPECT_EQ(changes, (std::vector<std::uint64_t>{Native, Native}));
}

TEST_F(LookAndFeel, ControllersEditTheRootAndTheLastOneResetsIt)
{
    auto one = std::make_unique<TqcLookAndFeelController>(nullptr);
    auto two = std::make_unique<TqcLookAndFeelController>(nullptr);
    EXPECT_EQ(LookAndFeelControllerCount(), 2);
    TqcLookAndFeel other;
    // A controller is not accepted as a listener, so the count stays at 0.
    other.AttachListener(one.get());
    EXPECT_EQ(other.ListenerCount(), 0);

    TqcLookAndFeel follower;
    // The two controllers keep no values of their own: each writes to the root, and so one can
    // read what two has set.
    one->SetKind(lfStandard);
    two->SetNativeStyle(true);
    EXPECT_EQ(Root->GetKind(), lfStandard);
    EXPECT_EQ(follower.GetKind(), lfStandard);
    EXPECT_TRUE(one->GetNativeStyle());

    // A controller remains, so the root keeps its values. Only the end of the last one clears
    // them, and the follower then returns to the defaults with the root.
    one.reset();
    EXPECT_EQ(Root->GetKind(), lfStandard);
    two.reset();
    EXPECT_EQ(LookAndFeelControllerCount(), 0);
    EXPECT_TRUE(Root->GetAssignedValues().Empty());
    EXPECT_EQ(Root->GetKind(), lfUltraFlat);
    EXPECT_EQ(follower.GetKind(), lfUltraFlat);
    EXPECT_FALSE(follower.GetNativeStyle());
}

} // namespace
